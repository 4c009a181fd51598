#pragma once

#include <QDate>
#include <QString>

namespace tav::calendar {

// Week 1 of a working year is the Monday-to-Sunday week holding 1 January; week n starts 7 (n - 1)
// days after it, and week 0 has the dates of week 1.
QDate mondayOfWeek(int year, int week);
QDate dateOfDay(int year, int week, int day); // day 1 = Monday
// The first week 0 .. 52 whose Monday is on or after `day`; 53 when none is.
int startWeek(int year, const QDate& day);

// "Mandag" .. "Søndag" for days 1 .. 7.
QString weekdayName(int day);
// dd.MM.yyyy, whatever the desktop's date format.
QString dateText(const QDate& date);
// The clock text of a board pixel row (also (slot - 1) * 6 for a slot): "08:00", "08:15", "24:00".
QString clockText(int pixelRow);
QString slotClock(int slot); // slot 97 reads "24:00"

} // namespace tav::calendar
