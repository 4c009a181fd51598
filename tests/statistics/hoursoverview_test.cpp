/*
 * Checks the yearly overview of hours and the overtime chart built from it. SetUp writes records
 * in and around 2011, each test filters the table to project 12, and scanHoursOverview sums what
 * the filter lets through into one row per kind of hours. Columns 0 to 11 are the months and
 * column 12 is the year.
 */
#include "statisticsfixture.h"

#include "statistics/chartdata.h"
#include "statistics/hoursoverview.h"

using namespace tav;
using namespace tav::test;

namespace {

class HoursOverviewTest : public StatisticsTest
{
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        // A skip in the base class does not end this function, so it is tested for here.
        if (IsSkipped())
            return;
        // Absence marked away counts as absence only.
        entry(day(2011, 3, 3), {.normal = 7.5, .department = 16, .type = 16, .away = true, .project = 12});
        entry(day(2011, 3, 10),
              {.normal = 7.5, .half = 2, .full = 1, .department = 1, .away = true, .project = 12});
        entry(day(2011, 3, 10), {.normal = 1, .project = 12});
        // A time of day on the year's last day is still in the year.
        entry(QDateTime(QDate(2011, 12, 31), QTime(14, 0)), {.normal = 4, .half = 0.5, .project = 12});
        entry(day(2012, 1, 5), {.normal = 8, .project = 12});
        entry(day(2010, 12, 31), {.normal = 8, .project = 12});
        // Another project, kept out of the sums by the filter alone.
        entry(day(2011, 5, 12), {.normal = 6, .project = 13});
    }
};

TEST_P(HoursOverviewTest, SumsTheFilteredRecordsOfTheYearByMonth)
{
    table::Table& t = dm->TidTable;
    ASSERT_TRUE(tableops::filterTable(t, u"PROSJEKTNR=12"_s));
    const HoursOverview o = scanHoursOverview(t, 2011);
    using R = HoursOverview;
    // March has 7.5 + 1 = 8.5 normal hours. Away takes 7.5 + 2 + 1 = 10.5 from the one work record
    // marked so, which means those hours are counted in two rows.
    const struct
    {
        R::Row row;
        int column;
        double value;
    } expected[] = {
        {R::Absence, 2, 7.5}, {R::Normal, 2, 8.5}, {R::Half, 2, 2},     {R::Full, 2, 1},
        {R::Away, 2, 10.5},   {R::Normal, 11, 4},  {R::Half, 11, 0.5},  {R::Normal, 12, 12.5},
        {R::Half, 12, 2.5},   {R::Full, 12, 1},    {R::Away, 12, 10.5}, {R::Absence, 12, 7.5},
    };
    double listed = 0;
    for (const auto& e : expected) {
        EXPECT_DOUBLE_EQ(o.at(e.row, e.column), e.value) << "row " << e.row << " column " << e.column;
        listed += e.value;
    }
    // Adding up the whole grid shows that the cells not listed above hold nothing.
    double all = 0;
    for (const auto& row : o.cells)
        for (const double v : row)
            all += v;
    EXPECT_DOUBLE_EQ(all, listed) << "a cell holds hours it should not";
    // Normal, half and full: 8.5 + 2 + 1. Away would count the same hours again, and absence is
    // not work.
    EXPECT_DOUBLE_EQ(o.worked(2), 11.5);
    // The filter in force is the caller's, and stays so.
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.filter(), u"PROSJEKTNR=12"_s);
}

TEST_P(HoursOverviewTest, ChartStacksTheOvertimeAndRunsTheYearsTotal)
{
    table::Table& t = dm->TidTable;
    ASSERT_TRUE(tableops::filterTable(t, u"PROSJEKTNR=12"_s));
    const ChartData c = overtimeChart(scanHoursOverview(t, 2011), u"timer til prosjekt 12"_s);
    ASSERT_EQ(c.categories.size(), 12);
    ASSERT_EQ(c.series.size(), 3u);
    EXPECT_TRUE(c.stacked);
    EXPECT_DOUBLE_EQ(c.series[0].values[2], 2);
    EXPECT_DOUBLE_EQ(c.series[1].values[2], 1);
    EXPECT_TRUE(c.series[2].line);
    // The line is a running total: nothing before March, 2 + 1 = 3 from March through November,
    // and the 0.5 of December on top.
    EXPECT_DOUBLE_EQ(c.series[2].values[1], 0);
    EXPECT_DOUBLE_EQ(c.series[2].values[2], 3);
    EXPECT_DOUBLE_EQ(c.series[2].values[10], 3);
    EXPECT_DOUBLE_EQ(c.series[2].values[11], 3.5);
    EXPECT_DOUBLE_EQ(c.highest(), 3.5);
    EXPECT_DOUBLE_EQ(c.axisTop(), 5);
}

TAV_RULES_BACKENDS(HoursOverviewTest);

} // namespace
