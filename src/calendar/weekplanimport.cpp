/*
 * Writes planned periods to the hours table one record at a time, saving each before the next is
 * begun.
 */
#include "weekplanimport.h"

#include "data/datafiler.h"
#include "data/tableoperations.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace tav::calendar {

int importWeekPlan(TDataFiler& module, const QList<PlannedPeriod>& periods)
{
    table::Table& t = module.TidTable;
    int saved = 0;
    for (const PlannedPeriod& period : periods) {
        const bool filled = tableops::attempt(t, u"Kan ikke legge til timer fra kalenderen"_s, [&] {
            t.append();
            t.setValue(u"DATO"_s, QDateTime(period.date, QTime(0, 0)));
            t.setValue(u"FRA"_s, period.from);
            t.setValue(u"TIL"_s, period.to);
            t.setValue(u"TYPE"_s, period.markers - 1);
        });
        // A record that could not be filled is not saved; either failure cancels it and leaves the
        // later periods untried.
        if (!filled || !tableops::saveRecord(t)) {
            tableops::cancelRecord(t);
            break;
        }
        ++saved;
    }
    return saved;
}

} // namespace tav::calendar
