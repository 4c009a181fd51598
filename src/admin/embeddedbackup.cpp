/*
 * Copies the embedded SQLite databases out to snapshot files and puts one back. Both directions
 * share snapshotOf, which writes a new file through VACUUM INTO: a backup calls it once per
 * distinct database folder, a restore calls it to save the present contents before overwriting
 * them. A restore first opens and checks the source through SnapshotFile, then takes that safety
 * copy, and only then lets SQLite's backup interface replace the target's pages. That order must
 * hold, since the safety copy is the way back if the last step fails.
 */
#include "embeddedbackup.h"

#include "data/table/connection.h"
#include "data/table/session.h"
#include "data/table/tableerror.h"
#include "serversetup.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

#include <set>

namespace tav::admin {

namespace {

// Turns a missing native handle into a SetupError, so callers can pass the result straight to the
// SQLite functions.
sqlite3* requireHandle(const QSqlDatabase& db)
{
    sqlite3* h = table::sqliteHandle(db);
    if (!h)
        throw SetupError(QStringLiteral("Kan ikke nå den lokale databasen"));
    return h;
}

QString snapshotName(const QString& folder, const QString& alias, const QDateTime& when)
{
    QString name = QDir(folder).filePath(alias + when.toString(QStringLiteral("-yyyyMMdd-HHmmss")) +
                                         QStringLiteral(".sqlite"));
    // The plain name counts as the first, so a second copy of the same alias within one second
    // ends in -2 and a third in -3. VACUUM INTO refuses a target file that already has content.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QDir(folder).filePath(alias + when.toString(QStringLiteral("-yyyyMMdd-HHmmss")) +
                                     QStringLiteral("-%1.sqlite").arg(n));
    return name;
}

QString snapshotOf(table::Connection& conn, const QString& folder, const QString& alias,
                   const QDateTime& when)
{
    if (!QDir().mkpath(folder))
        throw SetupError(QStringLiteral("Kan ikke lage mappen %1").arg(folder));
    const QString file = snapshotName(folder, alias, when);
    try {
        // The path is bound as a value, so quotes in a folder name need no escaping.
        conn.run(QStringLiteral("VACUUM INTO ?"), {file});
    } catch (const table::TableError& e) {
        throw SetupError(QStringLiteral("Kan ikke ta kopi av «%1»: %2").arg(alias, e.detail()));
    }
    return file;
}

// A second connection to a snapshot file, closed with the object.
class SnapshotFile
{
public:
    // The random connection name keeps this from replacing a connection already registered, which
    // addDatabase does when a name is reused.
    explicit SnapshotFile(const QString& path)
        : m_name(QStringLiteral("tav-snapshot-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Read-only keeps the snapshot unchanged and stops SQLite from creating a file that is
        // missing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery check(db);
        // Opening alone does not prove that a file is a database, as SQLite reads it only when a
        // statement needs it. The integrity check gives the single row "ok" for an intact file and
        // descriptions of the damage otherwise, so the first row decides.
        if (!QFileInfo::exists(path) || !db.open() || !check.exec(QStringLiteral("PRAGMA integrity_check")) ||
            !check.next() || check.value(0).toString() != QLatin1String("ok"))
            throw SetupError(
                QStringLiteral("«%1» er ingen hel database; ingenting er gjenopprettet").arg(path));
    }
    ~SnapshotFile()
    {
        {
            // The inner block destroys this copy before removeDatabase, which requires that no
            // handle to the connection is left.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    sqlite3* handle() const { return requireHandle(QSqlDatabase::database(m_name, false)); }

private:
    QString m_name;
};

} // namespace

QStringList backUpEmbedded(table::Session& session, const QString& backupFolder, const QDateTime& when)
{
    QStringList written;
    std::set<QString> files; // aliases on one folder share one file
    try {
        for (const QString& alias : session.aliasNames()) {
            table::Connection& conn = session.connection(alias);
            // insert() reports false for a folder already seen. Two aliases on one folder thus
            // give one file, named after the alias that comes first.
            if (!files.insert(QFileInfo(conn.folder()).absoluteFilePath()).second)
                continue;
            written << snapshotOf(conn, backupFolder, alias, when);
        }
    } catch (const table::TableError& e) {
        throw SetupError(e.message() + u' ' + e.detail());
    }
    return written;
}

QString restoreEmbedded(table::Session& session, const QString& alias, const QString& snapshot,
                        const QString& backupFolder)
{
    // Comes first so that a damaged or missing snapshot is refused before anything is written.
    SnapshotFile source(snapshot);
    table::Connection* conn = nullptr;
    try {
        conn = &session.connection(alias);
    } catch (const table::TableError& e) {
        throw SetupError(e.message());
    }
    const QString before = snapshotOf(*conn, backupFolder, alias + QStringLiteral("-før-gjenoppretting"),
                                      QDateTime::currentDateTime());
    conn->forget(); // prepared statements would keep the old schema
    sqlite3* target = requireHandle(conn->link().database());
    // The destination is the first pair of arguments and the source the second; errors are
    // recorded on the destination, hence sqlite3_errmsg(target) below.
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", source.handle(), "main");
    if (!copy)
        throw SetupError(QStringLiteral("Kan ikke gjenopprette: ") +
                         QString::fromUtf8(sqlite3_errmsg(target)));
    int rc = SQLITE_OK;
    do {
        // -1 asks for all remaining pages in one step. A busy or locked database is tried again
        // every 50 ms with no upper limit; any other code except SQLITE_OK ends the loop.
        rc = sqlite3_backup_step(copy, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50); // another program is writing: wait for its commit
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Needed after failure as well as success: it frees the copy and rolls back an unfinished
    // write to the target. The cause is kept in rc, which is tested afterwards.
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE)
        throw SetupError(QStringLiteral("Kan ikke gjenopprette: ") + QString::fromUtf8(sqlite3_errstr(rc)) +
                         QStringLiteral("; den forrige databasen ligger i ") + before);
    return before;
}

} // namespace tav::admin
