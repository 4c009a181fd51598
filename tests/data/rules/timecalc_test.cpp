/*
 * Checks how a working span is split into normal, 50 % and 100 % hours, along with the helpers
 * that tidy a typed time, read it as hours, find the weekday and decide whether hours need
 * calculating. A table of named spans runs through one parameterised test, which calls splitHours
 * with and without a SplitNotes and expects the same figures both times. The builders that return
 * WorkTimeSettings start from one base setup and change a detail or two, so a row shows just what
 * differs. The notes are then fed to splitExplanation and the Norwegian text is compared.
 */
#include "data/rules/timecalc.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tav::rules;

namespace {

// Base setup for the rows: a 30-minute pause at 11:30 in slot 0 and a day end of 15:30. The other
// three slots stay empty, so the builders below can fill slot 1 or 2 without disturbing the lunch
// pause.
WorkTimeSettings lunchAt1130()
{
    WorkTimeSettings s;
    s.pauseStart = {QStringLiteral("11:30"), QString(), QString(), QString()};
    s.pauseMinutes = {30, 0, 0, 0};
    s.dayEnd = QStringLiteral("15:30");
    return s;
}

// A row that stops after the three hour figures gets lunchAt1130() from the default initialiser; a
// row with special settings gives them as its last value.
struct SplitCase
{
    const char* name;
    Weekday day;
    const char* from;
    const char* to;
    double normal, half, full;
    WorkTimeSettings settings = lunchAt1130();
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitHoursTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitHoursTest, Splits)
{
    const SplitCase& c = GetParam();
    const HoursSplit h =
        splitHours(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.day, c.settings);
    // Pauses are given in minutes and become fractions such as 50/60, which a double cannot hold
    // exactly, hence the tolerance.
    EXPECT_NEAR(h.normal, c.normal, 1e-12);
    EXPECT_NEAR(h.half, c.half, 1e-12);
    EXPECT_NEAR(h.full, c.full, 1e-12);
    // Asking for the notes changes nothing in the split.
    SplitNotes notes;
    const HoursSplit explained =
        splitHours(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.day, c.settings, &notes);
    // Exact equality, unlike the tolerance above: with the same input, passing notes may not cause
    // even a rounding difference.
    EXPECT_EQ(explained.normal, h.normal);
    EXPECT_EQ(explained.half, h.half);
    EXPECT_EQ(explained.full, h.full);
}

// The pause goes in slot 1 beside the 11:30 one, so a span that covers both loses both.
WorkTimeSettings withPause(const char* start, int minutes)
{
    WorkTimeSettings s = lunchAt1130();
    s.pauseStart[1] = QString::fromLatin1(start);
    s.pauseMinutes[1] = minutes;
    return s;
}

// With nullptr just the 11:30 pause remains. From 07:00 to 23:00 with a second pause at 21:30, 16
// clock hours less two pauses leave 15, split as 7.5 normal, 5 at 50 % and 2.5 at 100 %.
WorkTimeSettings withoutDayEnd(const char* latePause = nullptr)
{
    WorkTimeSettings s = lunchAt1130();
    s.dayEnd.clear();
    if (latePause) {
        s.pauseStart[1] = QString::fromLatin1(latePause);
        s.pauseMinutes[1] = 30;
    }
    return s;
}

WorkTimeSettings emptyStartWithLength()
{
    WorkTimeSettings s = lunchAt1130();
    s.pauseMinutes[2] = 45; // set length, no start: must deduct nothing
    return s;
}

// Monday 07:00 to 23:00 is 16 hours, 15.5 after the pause: 7.5 normal, 5 at 50 % and the remaining
// 3 at 100 %. On Saturday 08:00 to 14:00 the first four hours go to 50 % and lose the pause,
// giving 3.5, with 2 at 100 %. With the 50-minute pause at 15:40, the half hour after 15:30 drops
// to -1/3, which is moved into the half normal hour and leaves 1/6.
const SplitCase kCases[] = {
    {"MondayFullDay", Weekday::Monday, "07:00", "15:30", 7.5, 0.5, 0},
    {"MondayUntilSix", Weekday::Monday, "07:00", "18:00", 7.5, 3, 0},
    {"MondayUntilEleven", Weekday::Monday, "07:00", "23:00", 7.5, 5, 3},
    {"MondayLateEvening", Weekday::Monday, "21:30", "23:00", 0, 0, 1.5},
    {"MondayAfterDayEnd", Weekday::Monday, "16:00", "18:00", 0, 2, 0},
    {"SaturdayLong", Weekday::Saturday, "08:00", "14:00", 0, 3.5, 2},
    {"SaturdayShort", Weekday::Saturday, "09:00", "12:00", 0, 2.5, 0},
    {"Sunday", Weekday::Sunday, "10:00", "14:00", 0, 0, 3.5},
    // Normal-hour pauses: both bounds strict.
    {"PauseAtStartNotDeducted", Weekday::Tuesday, "11:30", "15:00", 3.5, 0, 0},
    {"PauseAtDayEndNotDeducted", Weekday::Tuesday, "07:00", "15:00", 7.5, 0, 0, withPause("15:00", 15)},
    // Overtime pauses: both bounds inclusive.
    {"OvertimePauseAtDayEnd", Weekday::Wednesday, "16:00", "19:00", 0, 2.5, 0, withPause("16:00", 30)},
    // The 50 % pauses end strictly before the earlier of the end and 21:00: a pause at 21:00 is deducted
    // once, at 100 %, and one that starts as the work ends is no pause of it.
    {"OvertimePauseAtEndIsAfterWork", Weekday::Wednesday, "16:00", "19:00", 0, 3, 0, withPause("19:00", 30)},
    {"PauseAtLateLimitDeductedOnce", Weekday::Monday, "16:00", "23:00", 0, 5, 1.5, withPause("21:00", 30)},
    {"PauseAtLateLimitOnlyInFull", Weekday::Thursday, "16:00", "22:00", 0, 5, 0.5, withPause("21:00", 30)},
    {"PauseAtLateLimitAfterEveningWork", Weekday::Thursday, "16:00", "21:00", 0, 5, 0,
     withPause("21:00", 30)},
    {"LatePauseAtEnd", Weekday::Friday, "21:00", "23:00", 0, 0, 1.5, withPause("23:00", 30)},
    {"PauseBeforeStartIgnored", Weekday::Friday, "12:00", "15:00", 3, 0, 0},
    // Negative overtime folds back into normal hours.
    {"NegativeHalfFoldsBack", Weekday::Monday, "15:00", "16:00", 1.0 / 6, 0, 0, withPause("15:40", 50)},
    {"NegativeFullFoldsBack", Weekday::Monday, "22:00", "22:10", -1.0 / 3, 0, 0, withPause("22:05", 30)},
    {"TilBeforeFraGivesNegative", Weekday::Monday, "10:00", "08:00", -2, 0, 0},
    {"EmptyPauseStartWithLength", Weekday::Monday, "07:00", "15:00", 7.5, 0, 0, emptyStartWithLength()},
    // Saturday's 12:00 split for the overtime pauses, strict on both sides.
    {"SaturdayPauseAfterNoon", Weekday::Saturday, "08:00", "15:00", 0, 3.5, 2.5, withPause("13:00", 30)},
    {"SaturdayPauseAtNoonIgnored", Weekday::Saturday, "08:00", "15:00", 0, 3.5, 3, withPause("12:00", 30)},
    {"SaturdayLateStartStillFourHours", Weekday::Saturday, "13:00", "19:00", 0, 4, 2},
    // No working-day end: the normal day runs to 21:00, the daily limits still make overtime.
    {"NoDayEndFullDay", Weekday::Monday, "07:30", "15:30", 7.5, 0, 0, withoutDayEnd()},
    {"NoDayEndEvening", Weekday::Tuesday, "16:00", "18:00", 2, 0, 0, withoutDayEnd()},
    {"NoDayEndLongDay", Weekday::Monday, "07:00", "23:00", 7.5, 5, 2.5, withoutDayEnd("21:30")},
    {"NoDayEndPauseAtLateLimit", Weekday::Monday, "16:00", "23:00", 6.5, 0, 0, withoutDayEnd("21:00")},
    {"NoDayEndLateStart", Weekday::Monday, "21:30", "23:00", 0, 0, 1.5, withoutDayEnd()},
    // An empty time compares below every time and reads as 0.
    {"EmptyFrom", Weekday::Monday, "", "08:00", 8, 0, 0},
};

// The row's name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SplitHoursTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In these rows characters other than digits drop out before the digits are read, so 1a5b becomes
// 15 and then 15:00. Text that already holds a colon is kept, even 1:5, and input that gives no
// usable time comes back unchanged instead of as an error.
TEST(NormaliseTime, ShortcutsAndLeftovers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7", "07:00"},     {"14", "14:00"},    {"730", "07:30"},  {"1430", "14:30"},
        {"07:30", "07:30"}, {"7:30", "7:30"},   {"7.30", "07:30"}, {"14.30", "14:30"},
        {"0", "0"},         {"12345", "12345"}, {"abc", "abc"},    {"", ""},
        {"030", "030"},     {"1a5b", "15:00"},  {"8 ", "08:00"},   {"1:5", "1:5"},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(normaliseTime(QString::fromLatin1(typed)), QString::fromLatin1(stored)) << typed;
}

// Hours are read from characters 0 and 1, minutes from 3 and 4, whatever stands between them.
// 12345 thus reads as 12 and 45, or 12.75, while 7:30 without its leading zero gives 0.
TEST(ClockHours, ReadsFixedPositions)
{
    EXPECT_DOUBLE_EQ(clockHours(QStringLiteral("07:30")), 7.5);
    EXPECT_DOUBLE_EQ(clockHours(QStringLiteral("7:30")), 0); // "7:" and "0" as minutes
    EXPECT_DOUBLE_EQ(clockHours(QStringLiteral("12345")), 12.75);
    EXPECT_DOUBLE_EQ(clockHours(QString()), 0);
}

TEST(Weekday, FromDate)
{
    EXPECT_EQ(weekdayOf(QDate(2010, 5, 5)), Weekday::Wednesday);
    EXPECT_EQ(weekdayOf(QDate(2010, 5, 9)), Weekday::Sunday);
    EXPECT_EQ(weekdayOf(QDate(2010, 5, 8)), Weekday::Saturday);
    // A null date counts as Saturday, so a caller that passes one gets Saturday's overtime split.
    EXPECT_EQ(weekdayOf(QDate()), Weekday::Saturday);
}

// Three zeros mean that nothing was typed. A figure in one of them, even -1, is kept as typed
// unless the last argument demands recalculation.
TEST(HandTypedHours, KeptUnlessRecalculating)
{
    EXPECT_TRUE(hoursNeedCalculation(0, 0, 0, false));
    EXPECT_FALSE(hoursNeedCalculation(4, 0, 0, false));
    EXPECT_FALSE(hoursNeedCalculation(0, 0, -1, false));
    EXPECT_TRUE(hoursNeedCalculation(4, 1, 0, true));
}

} // namespace

// An expected line gives the three figures with a decimal comma, then after the colon the steps
// that acted, parted by semicolons. Tuesday 08:00 to 11:00 ends before the pause and reads alt
// normaltid.
TEST(SplitExplanation, ReadsAsTheStepsActed)
{
    struct Case
    {
        Weekday day;
        const char* from;
        const char* to;
        const char* line;
    } cases[] = {
        {Weekday::Monday, "07:30", "15:30",
         "7,50 normal, 0,00 50 %, 0,00 100 %: pause 11:30 (30 min) trukket fra normaltid"},
        {Weekday::Monday, "07:00", "12:00",
         "4,50 normal, 0,00 50 %, 0,00 100 %: pause 11:30 (30 min) trukket "
         "fra normaltid"},
        {Weekday::Tuesday, "08:00", "11:00", "3,00 normal, 0,00 50 %, 0,00 100 %: alt normaltid"},
        {Weekday::Saturday, "08:00", "14:00",
         "0,00 normal, 3,50 50 %, 2,00 100 %: lørdag: 50 %; over 4 timer: 100 %; pause 11:30 (30 min) "
         "trukket "
         "fra 50 %"},
        {Weekday::Monday, "16:00", "23:00",
         "0,00 normal, 5,00 50 %, 2,00 100 %: start etter arbeidsdagens slutt 15:30: 50 %; over 5 timer 50 "
         "%: "
         "100 %"},
        {Weekday::Wednesday, "21:30", "23:00",
         "0,00 normal, 0,00 50 %, 1,50 100 %: start 21:00 eller senere: alt 100 %"},
        {Weekday::Sunday, "10:00", "14:00",
         "0,00 normal, 0,00 50 %, 3,50 100 %: søndag: alt 100 %; pause 11:30 (30 min) trukket fra 100 %"},
    };
    for (const Case& c : cases) {
        SplitNotes notes;
        const HoursSplit h =
            splitHours(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.day, lunchAt1130(), &notes);
        // The expected text holds letters such as the ø in lørdag, so it is read as UTF-8;
        // fromLatin1, used for the times, would turn that letter into two characters.
        EXPECT_EQ(splitExplanation(h, notes), QString::fromUtf8(c.line)) << c.from << "-" << c.to;
    }
}
