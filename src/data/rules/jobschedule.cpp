#include "jobschedule.h"

#include <cmath>

namespace tav::rules {

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

QDateTime addDayCount(const QDateTime& date, double days)
{
    const QDateTime base = date.isValid() ? date : QDateTime(dayZero(), QTime(0, 0));
    const double whole = std::trunc(days);
    // Whole days go by the calendar so a clock change between the two dates moves no clock time.
    QDateTime result = base.addDays(static_cast<qint64>(whole));
    return result.addMSecs(std::llround((days - whole) * 86'400'000.0));
}

QDateTime nextJobDate(const QDateTime& date, double interval, const HolidaySettings& holidays)
{
    QDateTime due = addDayCount(date, interval);
    if (due.date().dayOfWeek() == Qt::Sunday)
        due = due.addDays(1);
    if (due.date().dayOfWeek() == Qt::Saturday)
        due = due.addDays(-1);
    return pastHolidays(due, holidays);
}

} // namespace tav::rules
