#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tav::table {
class Session;
}

namespace tav::admin {

// Where the move of one table has come to, for a progress window or a terminal line.
struct MigrationProgress
{
    QString alias;
    QString table;
    int tableNumber = 0; // 1-based, over every alias
    int tableCount = 0;
    qint64 rowsDone = 0;
    qint64 rowCount = 0;
};

// What moved: one entry per table, with the rows copied and verified.
struct MigratedTable
{
    QString alias;
    QString table;
    qint64 rows = 0;
};

struct MigrationReport
{
    std::vector<MigratedTable> tables;
    QStringList skipped; // tables the program does not know, left in the embedded database
};

// Copies every table of every alias of the embedded database (source: a connected "Single User"
// session) into the server (target: a connected "TCP/IP" session, working as the firm role): one
// transaction per table, the tables and indexes made as the program makes them, the identities set
// past the copied keys, and row counts and per-column checksums compared on both sides before each
// commit. Nothing is deleted from the embedded database. Refuses, before copying anything, when a
// table on the server already holds rows, unless replace is set. Throws SetupError.
MigrationReport migrateToServer(table::Session& source, table::Session& target, bool replace,
                                const std::function<void(const MigrationProgress&)>& progress = {});

} // namespace tav::admin
