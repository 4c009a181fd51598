/*
 * Runs queries in the background and hands each result back through a shared object. start()
 * queues a job under the worker's mutex and wakes the thread, where work() takes jobs in order and
 * ends each one through finish(). That fills the result under the result's own mutex and wakes
 * whoever sits in wait(). The database connection is touched on the worker thread alone.
 */
#include "countworker.h"

#include "connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace tav::table {

namespace {

// The callback runs while the mutex is held, so it must not lock that mutex or call wait() on the
// same result: std::mutex is not recursive.
void finish(AheadCount& result, bool ok, qint64 count, const QString& snapshot, const QString& error = {})
{
    {
        const std::lock_guard lock(result.mutex);
        result.ok = ok;
        result.count = count;
        result.snapshot = snapshot;
        result.error = error;
        result.done = true;
        if (result.onDone)
            result.onDone();
    }
    result.finished.notify_all();
}

} // namespace

void AheadCount::wait()
{
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return done; });
}

// m_thread is declared last in the class, so the mutex, queue and stop flag exist before work()
// starts using them.
CountWorker::CountWorker(const QString& linkName, const QString& role)
    : m_linkName(linkName), m_name(linkName + QStringLiteral("-telling")), m_role(role),
      m_thread([this] { work(); })
{}

CountWorker::~CountWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::shared_ptr<AheadCount> CountWorker::start(const QString& sql, const QVariantList& params)
{
    auto result = std::make_shared<AheadCount>();
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(Job{sql, params, result});
    }
    m_wake.notify_all();
    return result;
}

// A Qt SQL connection belongs to the thread that made it: the copy is made, used and removed here.
void CountWorker::work()
{
    bool opened = false;
    bool broken = false;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Opening is tried once: after a failure broken stays set, and later jobs fail at once.
        if (!opened && !broken) {
            opened = openConnection();
            broken = !opened;
        }
        if (job.result.use_count() == 1) // the table let go of it (closed, or counted itself)
            finish(*job.result, false, 0, QString());
        else if (opened)
            runJob(job);
        else
            finish(*job.result, false, 0, QString());
    }
    // Jobs still queued at the stop are finished as failed, otherwise a caller in wait() would
    // block forever.
    for (const Job& left : m_queue)
        finish(*left.result, false, 0, QString());
    m_queue.clear();
    {
        // The block ends the life of db before removeDatabase, which needs the connection to be no
        // longer in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool CountWorker::openConnection()
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(m_linkName, m_name);
    if (!db.open())
        return false;
    // A refused role counts as a failed opening, so no count runs with other rights than the
    // link's.
    if (m_role.isEmpty())
        return true;
    QSqlQuery setRole(db);
    return setRole.exec(QStringLiteral("SET ROLE %1").arg(Connection::quote(m_role)));
}

void CountWorker::runJob(const Job& job)
{
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    q.setForwardOnly(true);
    bool ran = false;
    if (job.params.isEmpty()) {
        ran = q.exec(job.sql);
    } else if (q.prepare(job.sql)) {
        for (int i = 0; i < job.params.size(); ++i)
            q.bindValue(i, job.params.at(i));
        ran = q.exec();
    }
    if (ran && q.next())
        finish(*job.result, true, q.value(0).toLongLong(), q.value(1).toString());
    else
        finish(*job.result, false, 0, QString(), q.lastError().text());
}

} // namespace tav::table
