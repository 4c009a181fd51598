#include "jobschedule.h"

#include <QTimeZone>

#include <cmath>

namespace tav::rules {

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

QDateTime addDayCount(const QDateTime& date, double days)
{
    const QDateTime base = date.isValid() ? date : QDateTime(dayZero(), QTime(0, 0));
    // The day count is reckoned on the clock: the whole days by the calendar and the fraction as clock
    // time, so a change to or from summer time in between moves no clock time. The sum is made on a
    // clock without summer time and read back as the same date and time in the base's own zone.
    const QDateTime clock(base.date(), base.time(), Qt::UTC);
    const double whole = std::trunc(days);
    const QDateTime sum =
        clock.addDays(static_cast<qint64>(whole)).addMSecs(std::llround((days - whole) * 86'400'000.0));
    if (base.timeSpec() == Qt::TimeZone)
        return QDateTime(sum.date(), sum.time(), base.timeZone());
    return QDateTime(sum.date(), sum.time(), base.timeSpec(), base.offsetFromUtc());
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
