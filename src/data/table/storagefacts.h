#pragma once

#include <QString>

namespace tav::table {

class Connection;

// What the system information window shows of a stored table: whether it is stored yet, its records
// and the space it takes (-1 where the engine cannot say).
struct StoredTableSize
{
    bool stored = false;
    qint64 rows = 0;
    qint64 bytes = -1;
};

// The engine behind a connection and its version ("SQLite 3.40.1", "PostgreSQL 15.5").
QString engineVersion(Connection& connection);
StoredTableSize storedTableSize(Connection& connection, const QString& tableName);
// The whole database's size in bytes: the SQLite file, or the PostgreSQL database; -1 when unknown.
qint64 databaseBytes(Connection& connection);

} // namespace tav::table
