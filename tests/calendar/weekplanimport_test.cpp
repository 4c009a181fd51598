/*
 * Paints quarter hours on a week board, lets weekPeriods turn them into periods, stores those with
 * importWeekPlan and reads the hours table back. The board must be fully painted before
 * weekPeriods reads it, and savedHours has to follow the import.
 */
#include "../time/timefixture.h"
#include "calendar/weekboard.h"
#include "calendar/weekplan.h"
#include "calendar/weekplanimport.h"

using namespace tav;
using namespace tav::test;
using namespace tav::calendar;

namespace {

using WeekPlanImportTest = RulesTest;

struct Saved
{
    QDate date;
    QString from, to;
    int type;
    double hours; // normal and overtime together
};

// Walks the table by DATO, so rows come out by date whatever order they were stored in. Two rows
// on one date would have no fixed order; the test keeps to four different dates.
std::vector<Saved> savedHours(table::Table& t)
{
    std::vector<Saved> rows;
    t.setIndexName(u"DATO"_s);
    for (t.first(); !t.eof(); t.next())
        rows.push_back({t.field(u"DATO"_s).asDateTime().date(), t.field(u"FRA"_s).asString(),
                        t.field(u"TIL"_s).asString(), t.field(u"TYPE"_s).asInteger(),
                        t.field(u"TIMER"_s).asFloat() + t.field(u"OVERTID_50"_s).asFloat() +
                            t.field(u"OVERTID_10"_s).asFloat()});
    return rows;
}

TEST_P(WeekPlanImportTest, APaintedWeekBecomesHoursWithTheirHoursComputed)
{
    // Slots are quarter hours counted from 1, so slot s starts (s - 1) * 15 minutes into the day:
    // 33 gives 480, 08:00, and 48 ends at 720, 12:00.
    WeekBoard board;
    for (int s = 33; s <= 48; ++s) // Monday 2 May 2011, 08:00 to 12:00, marker 1
        board.set(19, 1, s, 1);
    for (int s = 89; s <= 96; ++s) // Tuesday 22:00 on past midnight, markers 1 and 2
        board.set(19, 2, s, 3);
    for (int s = 1; s <= 4; ++s)
        board.set(19, 3, s, 3);
    for (int s = 93; s <= 96; ++s) // the last hour of Sunday, marker 3
        board.set(19, 7, s, 4);

    const QList<PlannedPeriod> plan = weekPeriods(board, 19, 2011);
    EXPECT_EQ(importWeekPlan(*dm, plan), 4);

    const std::vector<Saved> rows = savedHours(dm->TidTable);
    ASSERT_EQ(rows.size(), 4u);
    // The run across midnight must come back as two rows, one ending at 24:00 and the next
    // starting at 00:00.
    const Saved expected[] = {{QDate(2011, 5, 2), u"08:00"_s, u"12:00"_s, 0, 3.5}, // the pause at 11:30
                              {QDate(2011, 5, 3), u"22:00"_s, u"24:00"_s, 2, 2},
                              {QDate(2011, 5, 4), u"00:00"_s, u"01:00"_s, 2, 1},
                              {QDate(2011, 5, 8), u"23:00"_s, u"24:00"_s, 3, 1}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].date, expected[i].date) << i;
        EXPECT_EQ(rows[i].from, expected[i].from) << i;
        EXPECT_EQ(rows[i].to, expected[i].to) << i;
        EXPECT_EQ(rows[i].type, expected[i].type) << i;
        EXPECT_DOUBLE_EQ(rows[i].hours, expected[i].hours) << i;
    }
}

TAV_RULES_BACKENDS(WeekPlanImportTest);

} // namespace
