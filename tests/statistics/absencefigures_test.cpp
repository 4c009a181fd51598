/*
 * Checks the absence statistics against a small set of hour records. SetUp writes the records,
 * scanAbsence adds up those of one month, or of the whole year when the month is 0, and
 * absenceGrid and absenceChart turn the sums into table text and chart values. The expected
 * numbers depend on all the records together, so a new record in SetUp can change the sums of
 * several tests.
 */
#include "statisticsfixture.h"

#include "statistics/absencefigures.h"
#include "statistics/chartdata.h"

using namespace tav;
using namespace tav::test;

namespace {

class AbsenceFiguresTest : public StatisticsTest
{
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        // A skip in the base class only leaves its own SetUp, so this one must stop by itself
        // before it writes records.
        if (IsSkipped())
            return;
        // March: work, sick days, and an injury written in mixed case.
        entry(day(2011, 3, 1), {.normal = 7.5, .half = 2.5});
        entry(day(2011, 3, 2), {.normal = 7.5, .department = 16, .type = 16, .text = u"Egenmelding"_s});
        entry(day(2011, 3, 3),
              {.normal = 7.5, .department = 16, .type = 17, .text = u"Yrkesskade, kuttskade i hånd"_s});
        entry(day(2011, 3, 4), {.normal = 2.5, .department = 16, .type = 17, .text = u"Sykemeldt"_s});
        // An absence kind the statistics have no row for.
        entry(day(2011, 3, 7), {.normal = 5, .department = 16, .type = 30, .text = u"yrkesskade"_s});
        // April: work only. June: nothing at all.
        entry(day(2011, 4, 4), {.normal = 7.5});
        // Late on the last day of the month, and still part of April: 7.5 + 2 = 9.5.
        entry(QDateTime(QDate(2011, 4, 30), QTime(18, 0)), {.normal = 2});
        // The same month in another year, which must not reach the 2011 figures.
        entry(day(2012, 3, 2), {.normal = 7.5, .department = 16, .type = 16});
    }
    AbsenceGrid grid(int month) { return absenceGrid(scanAbsence(dm->TidTable, 2011, month)); }
};

TEST_P(AbsenceFiguresTest, MonthWithAbsenceBreaksItDownByKind)
{
    const AbsenceGrid g = grid(3);
    EXPECT_EQ(g[0][0], u"type fravær"_s);
    EXPECT_EQ(g[0][2], u"    %"_s);
    EXPECT_EQ(g[1][0], u"Egenmelding"_s);
    EXPECT_EQ(g[1][1], u"  7.5"_s);
    EXPECT_EQ(g[1][2], u"42.86"_s); // 7.5 of 17.5
    // Both records of type 17 together: 7.5 + 2.5.
    EXPECT_EQ(g[2][1], u" 10.0"_s);
    EXPECT_EQ(g[2][2], u"57.14"_s);
    EXPECT_EQ(g[4][0], u"Sykemeldt  >14 dager"_s);
    EXPECT_EQ(g[4][1], u"  0.0"_s);
    EXPECT_EQ(g[4][2], u" 0.00"_s);
    EXPECT_EQ(g[11][0], u"Sum fravær"_s);
    EXPECT_EQ(g[11][1], u" 17.5"_s);
    // Of 32.5 hours, the kind outside 16..25 among them.
    EXPECT_EQ(g[11][2], u"53.85"_s);
    // Injuries are found by their text, whatever the letter case. They are already part of row 2,
    // so this row is not added to the sum, and the yrkesskade record of type 30 stays out.
    EXPECT_EQ(g[12][1], u"  7.5"_s);
    EXPECT_EQ(g[12][2], u"42.86"_s);
    EXPECT_EQ(g[13][0], u"Total timer"_s);
    // 10 hours worked, 17.5 of absence and the 5 of type 30.
    EXPECT_EQ(g[13][1], u" 32.5"_s);
    EXPECT_EQ(g[13][2], QString());
}

TEST_P(AbsenceFiguresTest, MonthsWithoutAbsenceLeaveThePercentagesEmpty)
{
    const struct
    {
        int month;
        QString sumPercent;
        QString total;
    } cases[] = {{4, u" 0.00"_s, u"  9.5"_s}, {6, QString(), u"  0.0"_s}};
    for (const auto& c : cases) {
        const AbsenceGrid g = grid(c.month);
        for (size_t row = 1; row <= 12; ++row) {
            EXPECT_EQ(g[row][1], u"  0.0"_s) << "month " << c.month << " row " << row;
            // Row 11 is a share of all hours, so April gives 0.00 and June, without hours, stays
            // empty. The other rows are shares of the absence, which is zero in both months.
            if (row != 11) {
                EXPECT_EQ(g[row][2], QString()) << "month " << c.month << " row " << row;
            }
        }
        EXPECT_EQ(g[11][2], c.sumPercent) << "month " << c.month;
        EXPECT_EQ(g[13][1], c.total) << "month " << c.month;
    }
}

TEST_P(AbsenceFiguresTest, YearCountsEveryMonthAndTheFilterInForce)
{
    AbsenceFigures f = scanAbsence(dm->TidTable, 2011, 0);
    // March and April together: 32.5 + 9.5.
    EXPECT_DOUBLE_EQ(f.total, 42);
    EXPECT_DOUBLE_EQ(f.absence(), 17.5);
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"TYPE=17"_s));
    f = scanAbsence(dm->TidTable, 2011, 0);
    EXPECT_DOUBLE_EQ(f.total, 10);
    EXPECT_DOUBLE_EQ(f.kinds[1], 10);
    EXPECT_DOUBLE_EQ(f.injury, 7.5);
    const ChartData c = absenceChart(f, u"Fravær 2011"_s);
    ASSERT_EQ(c.categories.size(), 10);
    EXPECT_EQ(c.categories[3], u"Sykemeldt >14 dager"_s);
    EXPECT_DOUBLE_EQ(c.series[0].values[1], 10);
    EXPECT_FALSE(c.stacked);
}

TAV_RULES_BACKENDS(AbsenceFiguresTest);

} // namespace
