#pragma once

#include "timecalc.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tav::rules {

// Easter Sunday of a year in the Gregorian calendar.
QDate easterSunday(int year);

// Norway's public holidays of a year in date order: 1 January, Maundy Thursday, Good Friday, Easter Sunday
// and Monday, 1 May, 17 May, Ascension Day, Whit Sunday and Monday, 25 and 26 December.
QList<QDate> norwegianPublicHolidays(int year);

// A firm's own day off: every year on its day and month, or once when it names a year.
struct ExtraHoliday
{
    int day = 0;
    int month = 0;
    int year = 0; // 0: every year

    bool operator==(const ExtraHoliday&) const = default;
};

// The firm's holiday settings; everything off by default, so the hours and the scheduling keep their plain
// weekday rules unless the firm asks for holidays.
struct HolidaySettings
{
    bool holidaysAsSunday = false;
    QList<ExtraHoliday> extraDays;
};
HolidaySettings& holidaySettings();

// The extra days as the settings keep them: "dd.MM" or "dd.MM.yyyy" separated by ";" or blanks. A text
// that is no such day makes the whole list invalid (ok false), so a typing error never drops a day unseen.
QList<ExtraHoliday> parseExtraHolidays(const QString& text, bool* ok = nullptr);
QString extraHolidaysText(const QList<ExtraHoliday>& days);

// True when the date is a public holiday or one of the firm's extra days.
bool isHoliday(const QDate& date, const HolidaySettings& settings);

// What the calendars call the day: a public holiday's name ("Langfredag", "2. pinsedag"), "Fridag" for
// one of the firm's extra days, empty for a day that is no holiday.
QString holidayName(const QDate& date, const HolidaySettings& settings);

// The weekday the hours rule splits a date's hours by: a holiday counts as a Sunday while the switch is on.
Weekday weekdayForHours(const QDate& date, const HolidaySettings& settings);

// A due date that falls on a holiday, with the switch on, moves forward day by day to the first day that is
// no holiday, Saturday or Sunday; with the switch off it stays.
QDateTime pastHolidays(const QDateTime& due, const HolidaySettings& settings);

// The keys of the switch and of the extra days in section "STANDARD".
QString holidaysAsSundayKey();
QString extraHolidaysKey();

// Reads the switch and the extra days from the settings (section "STANDARD") into holidaySettings().
void loadHolidaySettings();

} // namespace tav::rules
