/*
 * Moves unfinished time records to today's date, either the current one or every overdue one in
 * the table. The walk calls the single-record function for each record dated before today and
 * counts the successes, with the controls detached and no index chosen meanwhile.
 */
#include "todaydates.h"

#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "data/tableoperations.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace tav {

bool setTodayIfNotDone(table::Table& timer)
{
    if (!timer.isOpen() || timer.isEmpty() || timer.field(u"UTFORT"_s).asBoolean())
        return false;
    if (!tableops::editRecord(timer))
        return false;
    timer.setValue(u"DATO"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
    return tableops::saveRecord(timer);
}

int setTodayOnOverdue(table::Table& timer)
{
    if (!timer.isOpen() || timer.isEmpty())
        return 0;
    const QString index = timer.indexName();
    const QDate today = QDate::currentDate();
    int moved = 0;
    const table::DetachedControls off(timer);
    timer.setIndexName(QString());
    timer.first();
    while (!timer.eof()) {
        const QDateTime date = timer.field(u"DATO"_s).asDateTime();
        // A record without a valid date is passed over, and so is one dated today, since the
        // comparison is strict.
        if (date.isValid() && date.date() < today) {
            if (setTodayIfNotDone(timer)) {
                ++moved;
            } else if (timer.isEditing()) {
                // A refused save has been reported; moving on would post the record anyway.
                tableops::cancelRecord(timer);
                break;
            }
        }
        timer.next();
    }
    // Reached after the early break too, and still with the controls detached, because `off` lives
    // until the function returns.
    tableops::setIndex(timer, index);
    return moved;
}

} // namespace tav
