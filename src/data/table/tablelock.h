#pragma once

#include <QString>

#include <memory>

namespace tav::table {

struct DatabaseLink;

// A shared or exclusive hold on one table that other programs see: a lock on a file beside the SQLite
// database, or an advisory lock of the PostgreSQL server. Released when destroyed.
class TableLock
{
public:
    static std::unique_ptr<TableLock> onFile(const QString& path, bool exclusive, const QString& table);
    static std::unique_ptr<TableLock> onServer(DatabaseLink& link, const QString& key, bool exclusive,
                                               const QString& table);
    ~TableLock();
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

private:
    TableLock() = default;
    int m_fd = -1;
    DatabaseLink* m_link = nullptr;
    QString m_key;
    bool m_exclusive = false;
};

} // namespace tav::table
