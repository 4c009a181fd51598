/*
 * Checks the holiday calendar from the bottom up: Easter Sunday first, then the year's public
 * holidays that follow from it, their names, and the extra days a user can type in. The last two
 * tests carry the result on into the hours split and the next job date, where holidays count only
 * with `holidaysAsSunday` on. Settings are passed in as plain values, so the tests share no state
 * and need no database.
 */
#include "data/rules/jobschedule.h"
#include "data/rules/publicholidays.h"
#include "data/rules/timecalc.h"

#include <gtest/gtest.h>

using namespace tav::rules;

namespace {

// Easter Sundays 2000-2040 as the almanac gives them (day.month).
const char* const kEaster[] = {
    "23.04", "15.04", "31.03", "20.04", "11.04", "27.03", "16.04", "08.04", "23.03", "12.04", "04.04",
    "24.04", "08.04", "31.03", "20.04", "05.04", "27.03", "16.04", "01.04", "21.04", "12.04", "04.04",
    "17.04", "09.04", "31.03", "20.04", "05.04", "28.03", "16.04", "01.04", "21.04", "13.04", "28.03",
    "17.04", "09.04", "25.03", "13.04", "05.04", "25.04", "10.04", "01.04"};

} // namespace

// The table is indexed by `year - 2000` and has 41 entries, so widening the range of years needs
// new entries too, or the loop reads past its end.
TEST(PublicHolidays, EasterFollowsTheAlmanacFrom2000To2040)
{
    for (int year = 2000; year <= 2040; ++year)
        EXPECT_EQ(easterSunday(year).toString(u"dd.MM"), QLatin1String(kEaster[year - 2000])) << year;
}

// Easter 2025 is 20.04, which places the movable days: 17.04 and 18.04 are 3 and 2 days before,
// 21.04 the day after, 29.05 comes 39 days after, and 08.06 and 09.06 come 49 and 50 days after.
TEST(PublicHolidays, TheTwelveDaysOfOneYearInOrder)
{
    QStringList days;
    for (const QDate& d : norwegianPublicHolidays(2025))
        days << d.toString(u"dd.MM");
    EXPECT_EQ(days, (QStringList{"01.01", "17.04", "18.04", "20.04", "21.04", "01.05", "17.05", "29.05",
                                 "08.06", "09.06", "25.12", "26.12"}));
}

TEST(PublicHolidays, NamesForTheCalendars)
{
    HolidaySettings s;
    s.extraDays = parseExtraHolidays(u"24.12;1.5"_qs);
    // An empty name stands for a day that is no holiday, so one table checks both functions. In
    // 2007 Easter fell on 08.04, and 39 days later is 17.05, so two holidays share a date and the
    // name must hold both.
    const struct
    {
        QDate date;
        const char16_t* name;
    } cases[] = {
        {QDate(2025, 1, 1), u"1. nyttårsdag"},
        {QDate(2025, 4, 17), u"Skjærtorsdag"},
        {QDate(2025, 4, 18), u"Langfredag"},
        {QDate(2025, 4, 21), u"2. påskedag"},
        {QDate(2025, 5, 1), u"Arbeidernes dag"}, // also an extra day: the public name wins
        {QDate(2025, 5, 29), u"Kristi himmelfartsdag"},
        {QDate(2025, 6, 9), u"2. pinsedag"},
        {QDate(2025, 12, 24), u"Fridag"},
        {QDate(2025, 12, 26), u"2. juledag"},
        {QDate(2007, 5, 17), u"Grunnlovsdagen og Kristi himmelfartsdag"},
        {QDate(2025, 4, 19), u""}, // Easter Saturday
        {QDate(), u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holidayName(c.date, s), QString::fromUtf16(c.name)) << c.date.toString().toStdString();
        EXPECT_EQ(isHoliday(c.date, s), *c.name != 0);
    }
}

TEST(PublicHolidays, ExtraDaysCountEveryYearOrInTheirOwnYear)
{
    HolidaySettings s;
    EXPECT_TRUE(isHoliday(QDate(2026, 4, 3), s));  // Good Friday
    EXPECT_FALSE(isHoliday(QDate(2026, 4, 4), s)); // Easter Saturday is no public holiday
    EXPECT_FALSE(isHoliday(QDate(2026, 12, 24), s));
    bool ok = false;
    // Semicolons and spaces both separate days. A day without a year counts every year, one with a
    // year only in that year.
    s.extraDays = parseExtraHolidays(u"24.12; 31.12  2.1.2026"_qs, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(isHoliday(QDate(2026, 12, 24), s));
    EXPECT_TRUE(isHoliday(QDate(2031, 12, 31), s));
    EXPECT_TRUE(isHoliday(QDate(2026, 1, 2), s));
    EXPECT_FALSE(isHoliday(QDate(2027, 1, 2), s));
    // The text form is normalised: two-digit day and month, semicolons without spaces, and the
    // year only where one was given.
    EXPECT_EQ(extraHolidaysText(s.extraDays), u"24.12;31.12;02.01.2026"_qs);
}

// 29.02 is accepted without a year since leap years have it, but with a year it must exist in that
// year: 2024 passes, 2025 does not. One bad entry empties the list, even beside a good one.
// Repeated days count once, and a trailing separator is ignored.
TEST(PublicHolidays, AMistypedExtraDayRefusesTheWholeList)
{
    struct Case
    {
        const char* text;
        bool ok;
        qsizetype days;
    } cases[] = {
        {"", true, 0},
        {"29.02", true, 1},
        {"29.02.2024", true, 1},
        {"29.02.2025", false, 0},
        {"31.04", false, 0},
        {"24.12;x", false, 0},
        {"24-12", false, 0},
        {"24.12;24.12", true, 1},
        {"1.5.2030 ; ", true, 1},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a parse that never sets the flag
        // fails.
        bool ok = !c.ok;
        EXPECT_EQ(parseExtraHolidays(QString::fromUtf8(c.text), &ok).size(), c.days) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(PublicHolidays, GoodFridayIsPaidAsASundayOnlyWithTheSwitchOn)
{
    WorkTimeSettings work;
    work.dayEnd = u"15:30"_qs;
    const QDate goodFriday(2026, 4, 3);
    HolidaySettings off;
    HolidaySettings on;
    on.holidaysAsSunday = true;
    // 07:30 to 15:30 ends exactly at the day's end, so as a Friday all 8 hours are normal; treated
    // as a Sunday the same 8 are all `full`.
    const HoursSplit plain = splitHours(u"07:30"_qs, u"15:30"_qs, weekdayForHours(goodFriday, off), work);
    EXPECT_DOUBLE_EQ(plain.normal, 8);
    EXPECT_DOUBLE_EQ(plain.full, 0);
    const HoursSplit holiday = splitHours(u"07:30"_qs, u"15:30"_qs, weekdayForHours(goodFriday, on), work);
    EXPECT_DOUBLE_EQ(holiday.normal, 0);
    EXPECT_DOUBLE_EQ(holiday.half, 0);
    EXPECT_DOUBLE_EQ(holiday.full, 8);
    EXPECT_EQ(weekdayForHours(QDate(2026, 4, 2), off), Weekday::Thursday);
}

// 26.03.2026 is a Thursday, and 8 days on is Good Friday, 03.04. With the switch on, the date
// passes Saturday, Easter Sunday and Easter Monday and lands on Tuesday 07.04. The time of day is
// kept.
TEST(PublicHolidays, AJobDueOnGoodFridayMovesPastTheEasterWeekend)
{
    const QDateTime done(QDate(2026, 3, 26), QTime(8, 0));
    HolidaySettings on;
    on.holidaysAsSunday = true;
    EXPECT_EQ(nextJobDate(done, 8), QDateTime(QDate(2026, 4, 3), QTime(8, 0)));
    EXPECT_EQ(nextJobDate(done, 8, on), QDateTime(QDate(2026, 4, 7), QTime(8, 0)));
    // A Saturday goes back to Friday first; with the switch on, a working Friday stays.
    EXPECT_EQ(nextJobDate(done, 9, on), QDateTime(QDate(2026, 4, 7), QTime(8, 0)));
    EXPECT_EQ(nextJobDate(done, 1, on), QDateTime(QDate(2026, 3, 27), QTime(8, 0)));
}
