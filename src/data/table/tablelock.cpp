#include "tablelock.h"

#include "connection.h"
#include "tableerror.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tav::table {

namespace {

// Every advisory lock of the table layer lives in this class of keys, apart from other users of the server.
constexpr int kTableLockClass = 874201;

TableError lockedError(const QString& table, bool exclusive)
{
    return TableError(
        ErrorKind::Locked,
        exclusive
            ? QStringLiteral("Tabellen «%1» er i bruk av en annen og kan ikke åpnes eksklusivt").arg(table)
            : QStringLiteral("Tabellen «%1» er åpnet eksklusivt av en annen").arg(table));
}

bool serverLock(DatabaseLink& link, const QString& key, bool exclusive, bool take)
{
    const QString function = take ? (exclusive ? QStringLiteral("pg_try_advisory_lock")
                                               : QStringLiteral("pg_try_advisory_lock_shared"))
                                  : (exclusive ? QStringLiteral("pg_advisory_unlock")
                                               : QStringLiteral("pg_advisory_unlock_shared"));
    QSqlQuery q(link.database());
    q.prepare(QStringLiteral("SELECT %1(%2, hashtext(?))").arg(function).arg(kTableLockClass));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        throw TableError(ErrorKind::Database, QStringLiteral("Kan ikke låse tabellen"), q.lastError().text());
    return q.value(0).toBool();
}

} // namespace

std::unique_ptr<TableLock> TableLock::onFile(const QString& path, bool exclusive, const QString& table)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw TableError(ErrorKind::Connection,
                         QStringLiteral("Kan ikke lage låsefilen for tabellen «%1»").arg(table), path);
    // flock belongs to the open file, so two opens in one process exclude each other as two programs do.
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        throw lockedError(table, exclusive);
    }
    std::unique_ptr<TableLock> lock(new TableLock);
    lock->m_fd = fd;
    lock->m_exclusive = exclusive;
    return lock;
}

std::unique_ptr<TableLock> TableLock::onServer(DatabaseLink& link, const QString& key, bool exclusive,
                                               const QString& table)
{
    // Advisory locks stack within one server connection, so holders in this program are counted here.
    if (link.exclusiveLocks.value(key) || (exclusive && link.sharedLocks.value(key) > 0))
        throw lockedError(table, exclusive);
    if (!serverLock(link, key, exclusive, true))
        throw lockedError(table, exclusive);
    if (exclusive)
        link.exclusiveLocks.insert(key, true);
    else
        link.sharedLocks[key] += 1;
    std::unique_ptr<TableLock> lock(new TableLock);
    lock->m_link = &link;
    lock->m_key = key;
    lock->m_exclusive = exclusive;
    return lock;
}

TableLock::~TableLock()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    if (m_link) {
        if (m_exclusive)
            m_link->exclusiveLocks.remove(m_key);
        else if (--m_link->sharedLocks[m_key] <= 0)
            m_link->sharedLocks.remove(m_key);
        try {
            if (m_link->database().isOpen())
                serverLock(*m_link, m_key, m_exclusive, false);
        } catch (const TableError&) {
            // The server drops a lost connection's locks itself.
        }
    }
}

} // namespace tav::table
