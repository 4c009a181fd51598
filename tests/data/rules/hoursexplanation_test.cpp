/*
 * Checks the Norwegian sentence that explains how the hours of a record came about. Each entry is
 * saved through the time table, whose rules split the hours, and the explanation is then read from
 * that same current record.
 */
#include "data/rules/hoursexplanation.h"
#include "data/rules/publicholidays.h"

#include "rulesfixture.h"

using namespace tav;
using namespace tav::test;
using tav::table::Table;

namespace {

class HoursExplanationTest : public RulesTest
{
protected:
    void TearDown() override
    {
        // The holiday settings are global, so the switch turned on in a test would otherwise carry
        // over into the next one.
        rules::holidaySettings() = {};
        RulesTest::TearDown();
    }
    void entry(const QDate& date, const QString& from, const QString& to)
    {
        add(dm->TidTable, [&](Table& t) {
            t.setValue(u"DATO"_s, QDateTime(date, QTime(0, 0)));
            t.setValue(u"INITIALER"_s, u"OLA"_s);
            t.setValue(u"FRA"_s, from);
            t.setValue(u"TIL"_s, to);
        });
    }
};

// The line explains the stored hours of the very record: weekday, holiday, and hours typed by hand.
TEST_P(HoursExplanationTest, ExplainsTheStoredHoursOfTheRecord)
{
    // From 07:30 to 15:30 is 8 hours, less the half-hour pause gives 7.5. The time is typed
    // without a colon on purpose.
    entry(QDate(2026, 3, 3), u"730"_s, u"1530"_s);
    EXPECT_EQ(rules::hoursExplanation(dm->TidTable),
              u"7,50 normal, 0,00 50 %, 0,00 100 %: hverdag; pause 11:30 (30 min) trukket fra normaltid"_s);

    rules::holidaySettings().holidaysAsSunday = true;
    entry(QDate(2026, 4, 3), u"07:30"_s, u"15:30"_s); // Good Friday
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"OVERTID_10"_s).asFloat(), 7.5);
    EXPECT_EQ(
        rules::hoursExplanation(dm->TidTable),
        u"0,00 normal, 0,00 50 %, 7,50 100 %: helligdag, regnes som søndag; søndag: alt 100 %; pause 11:30 "
        u"(30 min) trukket fra 100 %"_s);

    dm->TidTable.edit();
    // The rule gives 7.5 here, so 6 can only be typed by hand.
    dm->TidTable.setValue(u"OVERTID_10"_s, 6.0);
    EXPECT_TRUE(
        rules::hoursExplanation(dm->TidTable).startsWith(u"Timene er skrevet inn for hånd; regelen gir "_s));
    dm->TidTable.cancel();
}

TAV_RULES_BACKENDS(HoursExplanationTest);

} // namespace
