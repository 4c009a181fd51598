#include "data/rules/demofirm.h"

#include "rulesfixture.h"

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class DemoFirmTest : public RulesTest
{
protected:
    // Every demo day of hours, 07:00 to 15:30 or 18:00 on a weekday, split as under a day ending 15:30
    // with lunch at 11:30.
    void expectTypicalSplit()
    {
        Table& t = dm->TidTable;
        t.setFiltered(false);
        int days = 0;
        for (t.first(); !t.eof(); t.next()) {
            if (t.field(u"RUTINE"_s).asBoolean())
                continue;
            ++days;
            const bool late = t.field(u"TIL"_s).asString() == u"18:00"_s;
            SCOPED_TRACE(t.field(u"DATO"_s).asString().toStdString());
            EXPECT_DOUBLE_EQ(t.field(u"TIMER"_s).asFloat(), 7.5);
            EXPECT_DOUBLE_EQ(t.field(u"OVERTID_50"_s).asFloat(), late ? 3 : 0.5);
            EXPECT_DOUBLE_EQ(t.field(u"OVERTID_10"_s).asFloat(), 0);
        }
        EXPECT_GT(days, 100);
    }
};

TEST_P(DemoFirmTest, FillsANewDatabaseOnceThroughTheRules)
{
    settings().writeString(u"Arbeid_PauseTid1"_s, u"11:30"_s);
    ASSERT_TRUE(tableops::openTable(dm->PersonTable));
    ASSERT_TRUE(tableops::openTable(dm->VareRegister));
    ASSERT_TRUE(rules::holdsNoFirm(*dm));
    ASSERT_TRUE(rules::fillDemoFirm(*dm, QDate(2010, 5, 31)));

    dm->PersonTable.setFiltered(false);
    EXPECT_EQ(dm->PersonTable.recordCount(), 3);
    EXPECT_TRUE(dm->PersonTable.isReadOnly());
    dm->ProsjektTable.setFiltered(false);
    EXPECT_EQ(dm->ProsjektTable.recordCount(), 5);
    dm->JobbTable.setFiltered(false);
    EXPECT_EQ(dm->JobbTable.recordCount(), 4);

    // The hours went through the rules: normalised times, split hours, and sums on the projects.
    Table& t = dm->TidTable;
    t.setFiltered(false);
    ASSERT_GT(t.recordCount(), 100);
    ASSERT_TRUE(t.locate({u"PROSJEKTNR"_s}, {101.0}));
    EXPECT_EQ(t.field(u"FRA"_s).asString(), u"07:00"_s);
    EXPECT_GT(t.field(u"TIMER"_s).asFloat(), 0);
    ASSERT_TRUE(dm->ProsjektTable.locate({u"PROSJEKTNR"_s}, {101.0}));
    EXPECT_GT(dm->ProsjektTable.field(u"SUMTIMER"_s).asFloat(), 0);

    EXPECT_FALSE(rules::holdsNoFirm(*dm));
    EXPECT_FALSE(rules::fillDemoFirm(*dm, QDate(2010, 5, 31))); // never over existing data
    dm->ProsjektTable.setFiltered(false);
    EXPECT_EQ(dm->ProsjektTable.recordCount(), 5);
}

TEST_P(DemoFirmTest, HoursSplitUnderATypicalDayWhereTheSettingsLackIt)
{
    // A firm with its lunch set but no end of the working day: the demo does not come out all overtime,
    // and the firm's own settings are left as they were.
    rules::workTimeSettings().dayEnd.clear();
    ASSERT_TRUE(rules::fillDemoFirm(*dm, QDate(2010, 5, 31)));
    expectTypicalSplit();
    EXPECT_TRUE(rules::workTimeSettings().dayEnd.isEmpty());
    EXPECT_EQ(rules::workTimeSettings().pauseStart[0], u"11:30"_s);
}

TEST_P(DemoFirmTest, HoursSplitUnderATypicalLunchWhereTheSettingsHaveNoPause)
{
    rules::workTimeSettings().pauseStart[0].clear();
    ASSERT_TRUE(rules::fillDemoFirm(*dm, QDate(2010, 5, 31)));
    expectTypicalSplit();
    EXPECT_TRUE(rules::workTimeSettings().pauseStart[0].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, DemoFirmTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
