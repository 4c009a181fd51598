/*
 * Asks the database engine, through one connection, which version it is and how much room a table
 * or the whole database takes. Each question has an SQLite and a PostgreSQL form, chosen by the
 * connection's dialect.
 */
#include "storagefacts.h"

#include "connection.h"
#include "tableerror.h"

namespace tav::table {

QString engineVersion(Connection& connection)
{
    const bool sqlite = connection.dialect() == Dialect::Sqlite;
    const QVariant version = connection.scalar(sqlite ? QStringLiteral("SELECT sqlite_version()")
                                                      : QStringLiteral("SHOW server_version"));
    return (sqlite ? QStringLiteral("SQLite ") : QStringLiteral("PostgreSQL ")) + version.toString();
}

StoredTableSize storedTableSize(Connection& connection, const QString& tableName)
{
    StoredTableSize size;
    const QString stored = connection.storedTableName(tableName);
    // Not stored yet: the defaults go back, with 0 rows and -1 bytes.
    if (stored.isEmpty())
        return size;
    size.stored = true;
    size.rows = connection.scalar(QStringLiteral("SELECT count(*) FROM ") + connection.qualified(stored))
                    .toLongLong();
    // The row count runs before the try, so its failure reaches the caller; a failed size query
    // only leaves bytes at -1.
    try {
        // SQLite knows a table's pages only when built with its statistics table; then -1 stays.
        const QVariant bytes =
            connection.dialect() == Dialect::Sqlite
                ? connection.scalar(QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name = ?"), {stored})
                : connection.scalar(QStringLiteral("SELECT pg_total_relation_size(to_regclass(?))"),
                                    {connection.qualified(stored)});
        if (!bytes.isNull())
            size.bytes = bytes.toLongLong();
    } catch (const TableError&) {
    }
    return size;
}

qint64 databaseBytes(Connection& connection)
{
    if (connection.dialect() == Dialect::Postgres)
        return connection.scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
    // SQLite's size is its pages times the page size: 250 pages of 4096 bytes give 1,024,000.
    return connection.scalar(QStringLiteral("PRAGMA page_count")).toLongLong() *
           connection.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
}

} // namespace tav::table
