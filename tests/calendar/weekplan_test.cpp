/*
 * Checks how painted slots are gathered into periods with a date, a start, an end and markers. A
 * table of cases paints a board directly and compares the periods of one week; a second test joins
 * several weeks. A run ends where the markers change or the day ends.
 */
#include "calendar/weekboard.h"
#include "calendar/weekplan.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tav::calendar;
using namespace Qt::StringLiterals;

namespace tav::calendar {
// Lets GoogleTest show a period readably when a comparison fails. It is found through the
// namespace of its argument, so it must stay in tav::calendar.
inline void PrintTo(const PlannedPeriod& p, std::ostream* os)
{
    *os << p.date.toString(u"dd.MM.yyyy"_s).toStdString() << " " << p.from.toStdString() << "-"
        << p.to.toStdString() << " " << p.markers;
}
} // namespace tav::calendar

namespace {

// Both first and last are painted, so 33 to 48 is sixteen quarters, 08:00 to 12:00.
struct Paint
{
    int week, day, first, last;
    quint8 markers;
};

struct PlanCase
{
    const char* name;
    int year;
    std::vector<Paint> paint;
    QList<PlannedPeriod> periods;
};

TEST(WeekPlan, PaintedRunsBecomePeriods)
{
    // A run past midnight becomes two periods, the first ending at 24:00 and the second starting
    // at 00:00. The 2017 case paints Sunday before Monday to show that the result follows the
    // days, not the painting.
    const PlanCase cases[] = {
        {"a drag from 08:00 to 11:45",
         2011,
         {{1, 1, 33, 48, 1}},
         {{QDate(2010, 12, 27), u"08:00"_s, u"12:00"_s, 1}}},
        {"adjacent periods",
         2011,
         {{2, 3, 33, 36, 1}, {2, 3, 37, 40, 3}},
         {{QDate(2011, 1, 5), u"08:00"_s, u"09:00"_s, 1}, {QDate(2011, 1, 5), u"09:00"_s, u"10:00"_s, 3}}},
        {"up to midnight, nothing after",
         2011,
         {{2, 1, 89, 96, 1}},
         {{QDate(2011, 1, 3), u"22:00"_s, u"24:00"_s, 1}}},
        {"on past midnight",
         2011,
         {{2, 1, 89, 96, 2}, {2, 2, 1, 4, 2}},
         {{QDate(2011, 1, 3), u"22:00"_s, u"24:00"_s, 2}, {QDate(2011, 1, 4), u"00:00"_s, u"01:00"_s, 2}}},
        {"open at the end of Sunday",
         2011,
         {{2, 7, 93, 96, 4}},
         {{QDate(2011, 1, 9), u"23:00"_s, u"24:00"_s, 4}}},
        {"a week beginning on the year's first Sunday",
         2017,
         {{1, 7, 1, 96, 0xFF}, {1, 1, 1, 1, 1}},
         {{QDate(2016, 12, 26), u"00:00"_s, u"00:15"_s, 1},
          {QDate(2017, 1, 1), u"00:00"_s, u"24:00"_s, 255}}},
        {"nothing painted", 2011, {}, {}},
    };
    for (const PlanCase& c : cases) {
        WeekBoard board;
        for (const Paint& p : c.paint)
            for (int s = p.first; s <= p.last; ++s)
                board.set(p.week, p.day, s, p.markers);
        // The week is taken from the first entry, so the entries of a case must all lie in one
        // week.
        const int week = c.paint.empty() ? 1 : c.paint.front().week;
        EXPECT_EQ(weekPeriods(board, week, c.year), c.periods) << c.name;
    }
}

TEST(WeekPlan, SeveralWeeksComeInWeekOrder)
{
    WeekBoard board;
    // Week 5 is painted before week 3, but the plan starts with week 3. A single slot gives a
    // quarter of an hour.
    board.set(5, 1, 33, 1);
    board.set(3, 2, 33, 2);
    const QList<PlannedPeriod> plan = periodsOfWeeks(board, board.paintedWeeks(), 2011);
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0], (PlannedPeriod{QDate(2011, 1, 11), u"08:00"_s, u"08:15"_s, 2}));
    EXPECT_EQ(plan[1], (PlannedPeriod{QDate(2011, 1, 24), u"08:00"_s, u"08:15"_s, 1}));
}

} // namespace
