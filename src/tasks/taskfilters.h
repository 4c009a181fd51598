#pragma once

#include <QDate>
#include <QString>

namespace tav::tasks {

// What the task list shows: every job, open jobs, done jobs, or today's jobs.
enum class TaskView { All, Open, Done, Today };

// The filter of TIMER for a view, for the user's own jobs or everybody's; empty means filtering off.
// The initials are a value, quoted; today's jobs are those dated today at any time of day.
QString taskFilter(TaskView view, bool everyone, const QString& initials, const QDate& today);

// Which job actions a record allows: done and postpone on an open job, the next job on an open job
// of a standard job.
struct TaskActions
{
    bool done = false;
    bool nextJob = false;
    bool postpone = false;
    bool operator==(const TaskActions&) const = default;
};
TaskActions taskActions(bool done, double job);

} // namespace tav::tasks
