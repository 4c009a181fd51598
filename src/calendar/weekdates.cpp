/*
 * Converts week and day numbers to dates, and pixel rows and slots to clock texts, with
 * mondayOfWeek as the base of the week calculations.
 */
#include "weekdates.h"

using namespace Qt::StringLiterals;

namespace tav::calendar {

QDate mondayOfWeek(int year, int week)
{
    const QDate newYear(year, 1, 1);
    // 1 January 2025 is a Wednesday, day 3, so the step is -2 days, to 30 December 2024.
    const QDate first = newYear.addDays(1 - newYear.dayOfWeek());
    return first.addDays(7 * (qMax(week, 1) - 1));
}

QDate dateOfDay(int year, int week, int day)
{
    return mondayOfWeek(year, week).addDays(day - 1);
}

int startWeek(int year, const QDate& day)
{
    // Weeks 0 and 1 share a Monday, so a day up to that Monday gives 0.
    for (int week = 0; week <= 52; ++week)
        if (mondayOfWeek(year, week) >= day)
            return week;
    return 53;
}

QString weekdayName(int day)
{
    static const QString names[] = {u"Mandag"_s, u"Tirsdag"_s, u"Onsdag"_s, u"Torsdag"_s,
                                    u"Fredag"_s, u"Lørdag"_s,  u"Søndag"_s};
    return day >= 1 && day <= 7 ? names[day - 1] : QString();
}

QString dateText(const QDate& date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

QString clockText(int pixelRow)
{
    // Row 198 is quarter 33: hour 33 / 4 = 8, minute 15 * 1, so "08:15".
    const int quarters = pixelRow / 6;
    return u"%1:%2"_s.arg(quarters / 4, 2, 10, QChar(u'0')).arg(15 * (quarters % 4), 2, 10, QChar(u'0'));
}

QString slotClock(int slot)
{
    return clockText((slot - 1) * 6);
}

} // namespace tav::calendar
