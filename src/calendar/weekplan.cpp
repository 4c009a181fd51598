/*
 * Turns the painted quarters of a week into dated periods by scanning each day for changes of the
 * marker byte; periodsOfWeeks joins the results in the order the weeks are given.
 */
#include "weekplan.h"

#include "weekboard.h"
#include "weekdates.h"

namespace tav::calendar {

QList<PlannedPeriod> weekPeriods(const WeekBoard& board, int week, int year)
{
    QList<PlannedPeriod> periods;
    for (int day = 1; day <= kDays; ++day) {
        const QDate date = dateOfDay(year, week, day);
        int start = 0;
        quint8 open = 0;
        // Slot 97 stands for the end of the day and closes whatever is still open.
        for (int slot = 1; slot <= kSlots + 1; ++slot) {
            const quint8 b = slot <= kSlots ? board.at(week, day, slot) : 0;
            if (b == open)
                continue;
            // With byte 1 on slots 33 to 64, slot 33 opens the run and slot 65 closes it as
            // "08:00" to "16:00".
            if (open != 0)
                periods.append({date, slotClock(start), slotClock(slot), open});
            open = b;
            start = slot;
        }
    }
    return periods;
}

QList<PlannedPeriod> periodsOfWeeks(const WeekBoard& board, const std::vector<int>& weeks, int year)
{
    QList<PlannedPeriod> periods;
    for (int week : weeks)
        periods += weekPeriods(board, week, year);
    return periods;
}

} // namespace tav::calendar
