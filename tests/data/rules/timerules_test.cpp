/*
 * Saves hours, mileage and document entries through the tables of a TDataFiler and checks what the
 * rules fill in on append and post. Appending copies values from the shared last-entry memory,
 * posting tidies and calculates, and a saved entry feeds that memory for the next one. The usual
 * course is append, set fields, post, then read the record that is still current. The switches in
 * timeSwitches() and the Bekreft_Slett setting steer the rules, so a test sets them before the
 * call they should affect.
 */
#include "data/rules/companyrules.h"
#include "data/rules/timerules.h"

#include "rulesfixture.h"

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class TimeRulesTest : public RulesTest
{
protected:
    // Project, system number and initials are fixed, so a test varies just the date and times. The
    // times go in as typed, because tidying them is the work of the post.
    void addHours(const QDateTime& date, const QString& from, const QString& to)
    {
        add(dm->TidTable, [&](Table& t) {
            t.setValue(u"DATO"_s, date);
            t.setValue(u"PROSJEKTNR"_s, 12.0);
            t.setValue(u"SYSTEMNR"_s, 3.0);
            t.setValue(u"INITIALER"_s, u"OLA"_s);
            t.setValue(u"FRA"_s, from);
            t.setValue(u"TIL"_s, to);
        });
    }
};

TEST_P(TimeRulesTest, SavedEntryIsNormalisedAndSplitByItsWeekday)
{
    Table& t = dm->TidTable;
    addHours(day(2010, 5, 3), u"730"_s, u"1530"_s); // a Monday
    EXPECT_EQ(t.field(u"FRA"_s).asString(), u"07:30"_s);
    EXPECT_EQ(t.field(u"TIL"_s).asString(), u"15:30"_s);
    // 07:30 to 15:30 is 8 clock hours, and the 11:30 pause brings them to 7.5, so nothing is left
    // for 50 %.
    EXPECT_DOUBLE_EQ(t.field(u"TIMER"_s).asFloat(), 7.5);
    EXPECT_DOUBLE_EQ(t.field(u"OVERTID_50"_s).asFloat(), 0);

    addHours(day(2010, 5, 8), u"08:00"_s, u"14:00"_s); // a Saturday
    // TIMER must start from zero again although other fields are remembered: a leftover 7.5 would
    // pass for hand-typed hours and stop the split.
    EXPECT_DOUBLE_EQ(t.field(u"TIMER"_s).asFloat(), 0);
    EXPECT_DOUBLE_EQ(t.field(u"OVERTID_50"_s).asFloat(), 3.5);
    // OVERTID_10 takes the 100 % hours: of the six from 08:00 to 14:00, two lie beyond the four
    // that count at 50 %.
    EXPECT_DOUBLE_EQ(t.field(u"OVERTID_10"_s).asFloat(), 2);
}

TEST_P(TimeRulesTest, NewEntryRepeatsTheLastSavedOne)
{
    Table& t = dm->TidTable;
    addHours(day(2010, 5, 3), u"07:00"_s, u"15:30"_s);
    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.field(u"DATO"_s).asDateTime(), day(2010, 5, 3));
    EXPECT_DOUBLE_EQ(t.field(u"PROSJEKTNR"_s).asFloat(), 12);
    EXPECT_DOUBLE_EQ(t.field(u"SYSTEMNR"_s).asFloat(), 3);
    EXPECT_EQ(t.field(u"FRA"_s).asString(), u"07:00"_s);
    EXPECT_EQ(t.field(u"TIL"_s).asString(), u"15:30"_s);
    EXPECT_EQ(t.field(u"INITIALER"_s).asString(), u"OLA"_s);
    EXPECT_DOUBLE_EQ(t.field(u"JOBB"_s).asFloat(), 0);
    ASSERT_TRUE(t.cancel());

    // The date steps on at the append, not at the post: both records below are cancelled, yet the
    // second shows 5 May after the first showed 4 May.
    rules::timeSwitches().increaseDate = true;
    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.field(u"DATO"_s).asDateTime(), day(2010, 5, 4));
    ASSERT_TRUE(t.cancel());
    ASSERT_TRUE(t.append()); // the memory moved on with the date
    EXPECT_EQ(t.field(u"DATO"_s).asDateTime(), day(2010, 5, 5));
    ASSERT_TRUE(t.cancel());
}

TEST_P(TimeRulesTest, HandTypedHoursStayUnlessRecalculating)
{
    Table& t = dm->TidTable;
    add(t, [](Table& r) {
        r.setValue(u"DATO"_s, day(2010, 5, 3));
        r.setValue(u"FRA"_s, u"07:00"_s);
        r.setValue(u"TIL"_s, u"18:00"_s);
        // 07:00 to 18:00 would split into 7.5 and 3, but a typed TIMER stops the whole
        // calculation, so the overtime stays 0 as well.
        r.setValue(u"TIMER"_s, 4.0);
    });
    EXPECT_DOUBLE_EQ(t.field(u"TIMER"_s).asFloat(), 4);
    EXPECT_DOUBLE_EQ(t.field(u"OVERTID_50"_s).asFloat(), 0);

    rules::timeSwitches().recalculate = true;
    // No field changes between edit and post, so the new figures must come from the rules that the
    // post runs.
    t.edit();
    ASSERT_TRUE(t.post());
    EXPECT_DOUBLE_EQ(t.field(u"TIMER"_s).asFloat(), 7.5);
    EXPECT_DOUBLE_EQ(t.field(u"OVERTID_50"_s).asFloat(), 3);
}

TEST_P(TimeRulesTest, CodeMarksPrioritisedEntries)
{
    Table& t = dm->TidTable;
    add(t, [](Table& r) { r.setValue(u"PRIORITERT"_s, true); });
    EXPECT_EQ(t.field(u"KODE"_s).value().toString(), u"!"_s);
    t.edit();
    t.setValue(u"PRIORITERT"_s, false);
    ASSERT_TRUE(t.post());
    // Qt's == treats a null and an empty string alike, so either one passes as a cleared code.
    EXPECT_EQ(t.field(u"KODE"_s).value().toString(), QString());
}

TEST_P(TimeRulesTest, CustomerHoursTakeTheCurrentCompany)
{
    rules::importNextCompany();
    // The add leaves this company as the current record of FirmaTable, which is where the hours
    // entry takes REG_NR from.
    add(dm->FirmaTable, [](Table& f) { f.setValue(u"Nr"_s, 4711); });
    rules::timeSwitches().customerHours = true;
    ASSERT_TRUE(dm->TidTable.append());
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"REG_NR"_s).asFloat(), 4711);
    ASSERT_TRUE(dm->TidTable.cancel());
}

TEST_P(TimeRulesTest, DeleteAsksAndANoKeepsTheRecordSilently)
{
    // The fixture stores Nei here, which turns the delete question off; it has to be overwritten,
    // and the answer queued, before remove runs.
    settings().writeString(u"Bekreft_Slett"_s, QString());
    addHours(day(2010, 5, 3), u"07:00"_s, u"15:30"_s);
    script.no();
    EXPECT_FALSE(dm->TidTable.remove());
    EXPECT_EQ(dm->TidTable.recordCount(), 1);
    EXPECT_EQ(script.asked().size(), 1); // the question, and no error afterwards
}

TEST_P(TimeRulesTest, MileageTotalAndMemory)
{
    Table& km = dm->KmTable;
    // The memory is filled by hand, so the append is checked without an earlier save. Its
    // department lands in TIMETYPE2, and the post goes the other way: SYSTEMNR is kept as part and
    // TIMETYPE2 as department.
    rules::lastEntry().project = 7;
    rules::lastEntry().department = 2;
    ASSERT_TRUE(km.append());
    EXPECT_EQ(km.field(u"DATO"_s).asDateTime().date(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(km.field(u"PROSJEKTNR"_s).asFloat(), 7);
    EXPECT_EQ(km.field(u"TIMETYPE2"_s).asInteger(), 2);
    EXPECT_FALSE(km.field(u"HENGER"_s).asBoolean());
    EXPECT_EQ(km.field(u"PASSASJERE"_s).asInteger(), 0);
    km.setValue(u"KMSTART"_s, 12345.0);
    km.setValue(u"KMSLUTT"_s, 12400.0);
    km.setValue(u"PROSJEKTNR"_s, 12.0);
    km.setValue(u"SYSTEMNR"_s, 3.0);
    km.setValue(u"TIMETYPE2"_s, 5);
    ASSERT_TRUE(km.post());
    // 12400 - 12345 gives 55; the test never sets KMTOTAL itself.
    EXPECT_DOUBLE_EQ(km.field(u"KMTOTAL"_s).asFloat(), 55);
    EXPECT_DOUBLE_EQ(rules::lastEntry().project, 12);
    EXPECT_DOUBLE_EQ(rules::lastEntry().part, 3);
    EXPECT_EQ(rules::lastEntry().department, 5);
}

TEST_P(TimeRulesTest, SecondDocumentStartsFromTheFirst)
{
    Table& d = dm->DokumentTable;
    add(d, [](Table& r) {
        r.setValue(u"PROSJEKTNR"_s, 12.0);
        r.setValue(u"UTSTYRNR"_s, 40.0);
        r.setValue(u"INITIALER"_s, u"KARI"_s);
        r.setValue(u"NR"_s, 300.0);
        r.setValue(u"NAVN"_s, u"Kunde AS"_s);
    });
    // The customer's number and name are repeated as well, but the date is today's and not a
    // remembered one.
    ASSERT_TRUE(d.append());
    EXPECT_DOUBLE_EQ(d.field(u"PROSJEKTNR"_s).asFloat(), 12);
    EXPECT_DOUBLE_EQ(d.field(u"UTSTYRNR"_s).asFloat(), 40);
    EXPECT_EQ(d.field(u"INITIALER"_s).asString(), u"KARI"_s);
    EXPECT_DOUBLE_EQ(d.field(u"NR"_s).asFloat(), 300);
    EXPECT_EQ(d.field(u"NAVN"_s).asString(), u"Kunde AS"_s);
    EXPECT_EQ(d.field(u"DATO"_s).asDateTime().date(), QDate::currentDate());
    ASSERT_TRUE(d.cancel());

    // An hours entry takes the document's project and initials from the shared memory.
    ASSERT_TRUE(dm->TidTable.append());
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"PROSJEKTNR"_s).asFloat(), 12);
    EXPECT_EQ(dm->TidTable.field(u"INITIALER"_s).asString(), u"KARI"_s);
    ASSERT_TRUE(dm->TidTable.cancel());
}

// Runs the suite once for each backend; without it GoogleTest would have no parameters to run the
// TEST_P bodies with.
TAV_RULES_BACKENDS(TimeRulesTest);

} // namespace
