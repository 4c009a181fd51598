#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tav::table {
class Session;
}

namespace tav::admin {

// Writes a consistent snapshot of every database file of the embedded session ("Single User") into
// backupFolder as "<alias>-<yyyyMMdd-HHmmss>.sqlite", while other programs may go on writing
// (VACUUM INTO reads one snapshot of the file). Returns the files written. Throws SetupError.
QStringList backUpEmbedded(table::Session& session, const QString& backupFolder,
                           const QDateTime& when = QDateTime::currentDateTime());

// Puts a snapshot back into the alias's database through SQLite's online backup, so programs that
// have it open see the restored tables; what the database held before goes into backupFolder first.
// Returns that safety snapshot. A file that is no intact database is refused. Throws SetupError.
QString restoreEmbedded(table::Session& session, const QString& alias, const QString& snapshot,
                        const QString& backupFolder);

} // namespace tav::admin
