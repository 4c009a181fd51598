/*
 * Builds the task list's filter text and decides which job actions a record allows, from the
 * arguments alone.
 */
#include "taskfilters.h"

#include "data/filtervalues.h"

using namespace Qt::StringLiterals;

namespace tav::tasks {

QString taskFilter(TaskView view, bool everyone, const QString& initials, const QDate& today)
{
    QString condition;
    switch (view) {
    case TaskView::All:
        break;
    case TaskView::Open:
        condition = u"UTFORT=FALSE"_s;
        break;
    case TaskView::Done:
        condition = u"UTFORT=TRUE"_s;
        break;
    case TaskView::Today:
        // The range is half open: for 5 March it runs from the 5th up to but not including the
        // 6th, so a job at 23:59 is included.
        condition =
            u"DATO>="_s + filtervalue::date(today) + u" AND DATO<"_s + filtervalue::date(today.addDays(1));
        break;
    }
    if (everyone)
        return condition;
    const QString own = filtervalue::equalsText(u"INITIALER"_s, initials);
    return condition.isEmpty() ? own : own + u" AND "_s + condition;
}

TaskActions taskActions(bool done, double job)
{
    // The values follow the member order done, nextJob, postpone.
    return {!done, !done && job > 0, !done};
}

} // namespace tav::tasks
