/*
 * Checks the rules that the database layer applies to trips and travel claims, without windows.
 * Trips get their total from the meter readings and can be marked as read for a whole selection;
 * claims get their sums from their expense lines and take those lines with them when deleted. The
 * tests act on the shared tables, whose filter and current record matter to the rules, and count
 * through views of their own that the shared filter does not touch.
 */
#include "data/rules/mileagerules.h"
#include "data/rules/ownview.h"
#include "data/rules/travelrules.h"

#include "../data/rules/rulesfixture.h"

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

TEST(TripTotal, ReadingsGiveTheDistanceAndTypedKilometresStay)
{
    struct Case
    {
        QVariant start, end;
        double typed, expected;
    };
    // Two readings decide, even when equal: 12400 - 12345 gives 55, and 12345 twice gives 0 in
    // spite of the 70 typed. With both readings empty or zero, or the last one missing, the typed
    // 40 stays.
    for (const Case& c :
         {Case{12345.0, 12400.0, 0, 55}, Case{12345.0, 12345.0, 70, 0}, Case{QVariant(), QVariant(), 40, 40},
          Case{0.0, 0.0, 40, 40}, Case{12345.0, QVariant(), 40, 40}})
        EXPECT_DOUBLE_EQ(rules::tripTotal(c.start, c.end, c.typed), c.expected)
            << c.start.toString().toStdString() << " " << c.end.toString().toStdString();
}

class MileageRulesTest : public RulesTest
{
protected:
    void trip(const QDateTime& date, bool read, double start = 0, double end = 0, double total = 0)
    {
        add(dm->KmTable, [&](Table& t) {
            t.setValue(u"DATO"_s, date);
            t.setValue(u"INITIALER"_s, u"OLA"_s);
            t.setValue(u"AVLEST"_s, read);
            t.setValue(u"KMTOTAL"_s, total);
            // A start of 0 leaves both reading fields unset, so the record looks like a trip where
            // only the kilometres were typed.
            if (start != 0) {
                t.setValue(u"KMSTART"_s, start);
                t.setValue(u"KMSLUTT"_s, end);
            }
        });
    }
    // Counts in a separate view, so the result covers the whole table whatever filter is set on
    // KmTable.
    int unread() { return rules::openOwnView(dm->KmTable, u"AVLEST=FALSE"_s)->recordCount(); }
};

TEST_P(MileageRulesTest, SavedTripKeepsTypedKilometresUnlessBothReadingsAreGiven)
{
    Table& km = dm->KmTable;
    // The typed 999 is replaced when the record is saved, since both readings are there: 12400 -
    // 12345 = 55.
    trip(day(2011, 3, 1), false, 12345, 12400, 999);
    EXPECT_DOUBLE_EQ(km.field(u"KMTOTAL"_s).asFloat(), 55);
    trip(day(2011, 3, 2), false, 0, 0, 42);
    EXPECT_DOUBLE_EQ(km.field(u"KMTOTAL"_s).asFloat(), 42);
}

TEST_P(MileageRulesTest, MarkAllMarksTheWholeSelectionEvenAsItLeavesTheFilter)
{
    Table& km = dm->KmTable;
    // The third trip is read from the start, so the filter below finds four of the five, and the
    // unread trip from 2012 falls outside it.
    for (int d = 1; d <= 5; ++d)
        trip(day(2011, 3, d), d == 3);
    trip(day(2012, 1, 1), false);
    ASSERT_TRUE(tableops::filterTable(km, u"AVLEST=FALSE AND DATO<'01.01.2012'"_s));
    ASSERT_EQ(km.recordCount(), 4);
    // These remembered values are shared between entries. Marking many trips at once must leave
    // them alone, and no trip here carries 77 or 5, so a change would show.
    rules::lastEntry().project = 77;
    rules::lastEntry().department = 5;

    // Each trip leaves the filter as it is marked, so a walk that moves on in the shrinking view
    // would skip some. The result must still be all four.
    EXPECT_EQ(rules::markSelectionRead(km), 4);
    EXPECT_EQ(km.recordCount(), 0); // the shared view was read again
    EXPECT_EQ(unread(), 1);         // only the trip outside the selection
    EXPECT_DOUBLE_EQ(rules::lastEntry().project, 77);
    EXPECT_EQ(rules::lastEntry().department, 5);
}

TEST_P(MileageRulesTest, MarkAllOfAnEmptySelectionChangesNothing)
{
    trip(day(2011, 3, 1), false);
    ASSERT_TRUE(tableops::filterTable(dm->KmTable, u"AVLEST=TRUE"_s));
    EXPECT_EQ(rules::markSelectionRead(dm->KmTable), 0);
    EXPECT_EQ(unread(), 1);
}

class TravelRulesTest : public RulesTest
{
protected:
    double newClaim(double advance)
    {
        Table& claims = dm->ReiseTable;
        // EXPECT is used because the ASSERT macros return without a value, which a method
        // returning double does not allow.
        EXPECT_TRUE(claims.append());
        claims.setValue(u"INITIALER"_s, u"OLA"_s);
        claims.setValue(u"FORSKUDD"_s, advance);
        EXPECT_TRUE(claims.post());
        // The number was not set by the test; it is given to the claim when it is saved. The new
        // claim stays the current one, which line() and field() depend on.
        return claims.field(u"REGNR"_s).asFloat();
    }
    // Sets no claim number: the line gets that of the current claim, so newClaim must have been
    // called first.
    void line(int kind, double amount)
    {
        add(dm->UtleggTable, [&](Table& t) {
            t.setValue(u"TYPEUTLEGG"_s, kind);
            t.setValue(u"SUM"_s, amount);
        });
    }
    int linesOf(double claim)
    {
        return rules::openOwnView(dm->UtleggTable, u"REGNR="_s + QString::number(claim))->recordCount();
    }
    double field(const QString& name) { return dm->ReiseTable.field(name).asFloat(); }
};

TEST_P(TravelRulesTest, UpdateAlwaysRecomputesTheTotals)
{
    Table& claims = dm->ReiseTable;
    Table& lines = dm->UtleggTable;
    newClaim(100);
    line(5, 250);
    ASSERT_TRUE(lines.append()); // a line being typed is posted first
    lines.setValue(u"SUM"_s, 50.0);
    // The open line is saved and counted as well: 250 + 50 = 300, and less the advance of 100 that
    // leaves 200 owed to the employee.
    EXPECT_TRUE(rules::updateClaim(claims, lines));
    EXPECT_DOUBLE_EQ(field(u"SUMUTGIFT"_s), 300);
    EXPECT_DOUBLE_EQ(field(u"TILGODE"_s), 200);

    claims.edit();
    claims.setValue(u"FORSKUDD"_s, 300.0);
    claims.setValue(u"PREBETALT"_s, 50.0);
    // The claim itself is still being edited here, and its new values must count: 300 - 300 - 50 =
    // -50.
    EXPECT_TRUE(rules::updateClaim(claims, lines));
    EXPECT_DOUBLE_EQ(field(u"TILGODE"_s), -50);

    while (!lines.isEmpty()) {
        lines.first();
        ASSERT_TRUE(lines.remove());
    }
    EXPECT_TRUE(rules::updateClaim(claims, lines));
    EXPECT_DOUBLE_EQ(field(u"SUMUTGIFT"_s), 0);
    // With no lines left the sum is 0, and the advance and the prepaid amount remain: 0 - 300 - 50
    // = -350.
    EXPECT_DOUBLE_EQ(field(u"TILGODE"_s), -350);
}

TEST_P(TravelRulesTest, UpdateWithoutAClaimChangesNothing)
{
    EXPECT_FALSE(rules::updateClaim(dm->ReiseTable, dm->UtleggTable));
    EXPECT_TRUE(dm->ReiseTable.isEmpty());
}

TEST_P(TravelRulesTest, DeletedClaimTakesItsLinesAndANewClaimStartsWithout)
{
    const double first = newClaim(0);
    line(1, 100);
    line(3, 900);
    ASSERT_EQ(linesOf(first), 2);
    ASSERT_TRUE(dm->ReiseTable.remove());
    EXPECT_EQ(linesOf(first), 0);

    // Lines an old claim left behind under a number a new claim takes.
    auto stray = rules::openOwnView(dm->UtleggTable, QString(), {}, true);
    ASSERT_TRUE(stray->append());
    stray->setValue(u"REGNR"_s, first);
    stray->setValue(u"SUM"_s, 500.0);
    ASSERT_TRUE(stray->post());
    const double second = newClaim(0);
    // The check on stray lines means something only if the new claim really takes the freed
    // number, so the test stops here if it does not.
    ASSERT_EQ(second, first);
    EXPECT_EQ(linesOf(second), 0);
    EXPECT_TRUE(dm->UtleggTable.isEmpty());
}

TEST_P(TravelRulesTest, EmptyingTheClaimsEmptiesTheirLines)
{
    newClaim(0);
    line(1, 100);
    newClaim(0);
    line(2, 10);
    rules::emptyClaims(dm->ReiseTable, dm->UtleggTable);
    EXPECT_TRUE(dm->ReiseTable.isEmpty());
    // Counted in a view without a condition, so lines of both claims would show, and not just
    // those of the current one.
    EXPECT_EQ(rules::openOwnView(dm->UtleggTable, QString())->recordCount(), 0);
}

TAV_RULES_BACKENDS(MileageRulesTest);
TAV_RULES_BACKENDS(TravelRulesTest);

} // namespace
