#pragma once

#include <QElapsedTimer>

namespace tav::tasks {

// Lets the reminder check run at most once in an interval, however often the mouse asks for it.
class ReminderThrottle
{
public:
    explicit ReminderThrottle(qint64 intervalMs = 1000) : m_interval(intervalMs) {}
    // True when the check may run now; it then counts as run.
    bool mayRun();

private:
    qint64 m_interval;
    QElapsedTimer m_since;
};

} // namespace tav::tasks
