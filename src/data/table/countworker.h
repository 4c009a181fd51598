#pragma once

#include <QString>
#include <QVariantList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tav::table {

// A view's count begun on the second connection, with the server's snapshot it was taken in.
struct AheadCount
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ok = false;
    qint64 count = 0;
    QString snapshot;
    QString error; // the server's words when the count failed there
    // Called on the worker's thread, under the mutex, when the count is done; set and cleared under it.
    std::function<void()> onDone;
    void wait(); // until done
};

// Counts views on a PostgreSQL connection of its own, on a thread of its own, while the program goes on.
// The connection is a copy of the link's (same server, login and role), opened for the first count; when
// it cannot be opened, every count fails and the caller counts on its own connection.
class CountWorker
{
public:
    CountWorker(const QString& linkName, const QString& role);
    ~CountWorker(); // waits for the count under way; counts not begun end failed
    CountWorker(const CountWorker&) = delete;
    CountWorker& operator=(const CountWorker&) = delete;

    // sql gives the count and the snapshot in its first two columns.
    std::shared_ptr<AheadCount> start(const QString& sql, const QVariantList& params);

private:
    struct Job
    {
        QString sql;
        QVariantList params;
        std::shared_ptr<AheadCount> result;
    };
    void work();
    bool openConnection();
    void runJob(const Job& job);

    QString m_linkName;
    QString m_name;
    QString m_role;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace tav::table
