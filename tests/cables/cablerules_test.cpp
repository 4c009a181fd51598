#include "cables/cableorder.h"
#include "cables/componentimport.h"

#include "cablefixture.h"

#include <algorithm>

using namespace tav;
using namespace tav::test;
using rules::TerminalOrder;
using table::Table;

namespace {

using CableRulesTest = CableTest;

// Stored keys, read back from either back end, and the order the SORTERING index gives them: bytes of
// UTF-8, so "   " before "." before digits, upper case before lower, Æ Ø Å after z.
TEST_P(CableRulesTest, SortKeysAndTheirOrderAreTheSameOnBothBackEnds)
{
    struct Case
    {
        QString cabinet, component, terminal;
        std::optional<double> order;
        TerminalOrder mode;
        QString key;
        double storedOrder;
    };
    const Case cases[] = {
        {u"S1"_s, u"#"_s, QString(), {}, TerminalOrder::TypeOrder, u"S1   "_s, -1},
        {u"S1"_s, u"K2"_s, u"#"_s, {}, TerminalOrder::TypeOrder, u"S1.K2.000"_s, 0},
        {u"S1"_s, u"K2"_s, u"#"_s, {}, TerminalOrder::TerminalNumber, u"S1.K2.   "_s, 0},
        {u"S1"_s, u"K2"_s, u"7"_s, {}, TerminalOrder::TerminalNumber, u"S1.K2.007"_s, 0},
        {u"S1"_s, u"K2"_s, u"12A"_s, {}, TerminalOrder::TerminalNumber, u"S1.K2.12A"_s, 0},
        {u"S1"_s, u"K2"_s, u"X"_s, 4, TerminalOrder::TypeOrder, u"S1.K2.004"_s, 4},
        {u"S1"_s, u"K2"_s, u"X"_s, 1234, TerminalOrder::TypeOrder, u"S1.K2.1234"_s, 1234},
        {u"Øst"_s, u"k1"_s, u"1"_s, {}, TerminalOrder::TerminalNumber, u"Øst.k1.001"_s, 0},
        {u"Å"_s, u"#"_s, QString(), {}, TerminalOrder::TypeOrder, u"Å   "_s, -1},
        {u"æ"_s, u"-W1"_s, u"2"_s, {}, TerminalOrder::TerminalNumber, u"æ.-W1.002"_s, 0},
        {u"s1"_s, u"K2"_s, u"1"_s, {}, TerminalOrder::TerminalNumber, u"s1.K2.001"_s, 0},
        {u"SKAP0001"_s,
         u"KOMP0001"_s,
         u"KLEMME01"_s,
         {},
         TerminalOrder::TerminalNumber,
         u"SKAP0001.KOMP0001.KL"_s,
         0},
    };
    for (const Case& c : cases) {
        rules::setCableTerminalOrder(c.mode);
        row(c.cabinet, c.component, c.terminal, {.order = c.order});
        EXPECT_EQ(dm->KabelTable.field(u"SORTERING"_s).asString(), c.key) << c.key.toStdString();
        EXPECT_EQ(dm->KabelTable.field(u"SORTERNR"_s).asFloat(), c.storedOrder) << c.key.toStdString();
    }
    ASSERT_TRUE(tableops::setIndex(dm->KabelTable, u"SORTERING"_s));
    QStringList expected;
    for (const Case& c : cases)
        expected << c.key;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(column(u"SORTERING"_s), expected);
}

// The full range shows every record: keys starting with Æ, Ø, Å or a lower-case letter, cable
// numbers such as "-W1" and equipment numbers past 999999. Bounds from rows narrow it.
TEST_P(CableRulesTest, RangesOfEachSortAndTheFullRangeShowEveryRecord)
{
    row(u"Å1"_s, u"K1"_s, u"1"_s, {.cable = u"-W1"_s, .equipment = 1234567});
    row(u"ø2"_s, u"K1"_s, u"1"_s, {.cable = u"w2"_s, .equipment = 5});
    row(u"S1"_s, u"K1"_s, u"1"_s, {.cable = u"W3"_s, .equipment = 0});
    row(u"S1"_s, u"K1"_s, u"2"_s, {.cable = u"Ø4"_s, .equipment = 7});
    Table& kabel = dm->KabelTable;
    for (cables::CableSort sort :
         {cables::CableSort::SortKey, cables::CableSort::Cable, cables::CableSort::Equipment}) {
        cables::applyCableOrder(kabel, {.sort = sort, .rangeOn = true});
        EXPECT_EQ(kabel.recordCount(), 4) << cables::cableIndex(sort).toStdString();
    }
    // Bounds taken from the rows: cable numbers from "W3" to "w2".
    cables::CableOrder order{.sort = cables::CableSort::Cable, .rangeOn = true};
    ASSERT_TRUE(kabel.locate({u"KABELNR"_s}, {u"W3"_s}));
    order.low = cables::boundsOfCurrentRow(kabel);
    ASSERT_TRUE(kabel.locate({u"KABELNR"_s}, {u"w2"_s}));
    order.high = cables::boundsOfCurrentRow(kabel);
    cables::applyCableOrder(kabel, order);
    EXPECT_EQ(column(u"KABELNR"_s), (QStringList{u"W3"_s, u"w2"_s}));
    order.sort = cables::CableSort::Equipment;
    cables::applyCableOrder(kabel, order);
    EXPECT_EQ(column(u"UTSTYRNR"_s), (QStringList{u"0"_s, u"5"_s}));
    // The switch off shows all again; the controller range only rows with an address.
    order.rangeOn = false;
    cables::applyCableOrder(kabel, order);
    EXPECT_EQ(kabel.recordCount(), 4);
    ASSERT_TRUE(kabel.locate({u"KABELNR"_s}, {u"W3"_s}));
    ASSERT_TRUE(tableops::editRecord(kabel));
    kabel.setValue(u"IR_NR"_s, u"100"_s);
    ASSERT_TRUE(tableops::saveRecord(kabel));
    cables::applyCableOrder(kabel, {.sort = cables::CableSort::Controller, .rangeOn = true});
    EXPECT_EQ(column(u"KABELNR"_s), (QStringList{u"W3"_s}));
}

// Stored texts in the window's filters stay values, quotes and all.
TEST_P(CableRulesTest, FiltersQuoteTheStoredValues)
{
    row(u"S'1"_s, u"#"_s, QString());
    row(u"S'1"_s, u"K'1"_s, u"#"_s);
    row(u"S'1"_s, u"K'1"_s, u"1"_s);
    row(u"S2"_s, u"K2"_s, u"1"_s, {.to_cabinet = u"S'1"_s, .to_component = u"K'1"_s, .to_terminal = u"1"_s});
    row(u"S2"_s, u"K2"_s, u"2"_s);
    Table& kabel = dm->KabelTable;
    ASSERT_TRUE(tableops::setIndex(kabel, u"SORTERING"_s));
    ASSERT_TRUE(tableops::filterTable(kabel, cables::componentConnectionsFilter(u"K'1"_s)));
    EXPECT_EQ(kabel.recordCount(), 3);
    ASSERT_TRUE(tableops::filterTable(kabel, cables::cabinetComponentsFilter(u"S'1"_s)));
    EXPECT_EQ(column(u"KOMPNR"_s), (QStringList{u"K'1"_s}));
    ASSERT_TRUE(tableops::filterTable(kabel, cables::cabinetsFilter()));
    EXPECT_EQ(column(u"SKAPNR"_s), (QStringList{u"S'1"_s}));
}

// Re-keying under the other terminal order reaches every row, though each new key moves its row
// within the list order, and leaves rows whose key is right alone.
TEST_P(CableRulesTest, ReKeyingReachesEveryRowWhileTheOrderMoves)
{
    for (int i = 1; i <= 40; ++i)
        row(u"S1"_s, u"K1"_s, QString::number(41 - i), {.order = double(i)});
    row(u"S1"_s, u"#"_s, QString());
    Table& kabel = dm->KabelTable;
    ASSERT_TRUE(tableops::setIndex(kabel, u"SORTERING"_s));
    kabel.moveTo(10);
    rules::setCableTerminalOrder(TerminalOrder::TerminalNumber);
    EXPECT_EQ(cables::rekeyCables(kabel), 40);
    QStringList expected{u"S1   "_s};
    for (int i = 1; i <= 40; ++i)
        expected << u"S1.K1."_s + QString::number(i).rightJustified(3, u'0');
    EXPECT_EQ(column(u"SORTERING"_s), expected);
    EXPECT_EQ(cables::rekeyCables(kabel), 0);
    // Only the rows of the filter.
    ASSERT_TRUE(tableops::filterTable(kabel, u"SORTERNR<=10"_s));
    rules::setCableTerminalOrder(TerminalOrder::TypeOrder);
    EXPECT_EQ(cables::rekeyCables(kabel), 10); // the cabinet is within the filter, its key unchanged
    EXPECT_EQ(column(u"SORTERING"_s), expected.mid(0, 11));
    ASSERT_TRUE(tableops::filterTable(kabel, u"SORTERNR>10"_s));
    EXPECT_EQ(column(u"SORTERING"_s), expected.mid(1, 30)); // terminals 30 .. 1 keep their own keys
}

TEST_P(CableRulesTest, CabinetListIsEveryCabinetOfTheTable)
{
    for (const QString& cabinet : {u"S3"_s, u"S1"_s, u"S2"_s, QString()})
        row(cabinet, u"#"_s, QString());
    row(u"S9"_s, u"K1"_s, u"#"_s);
    Table& kabel = dm->KabelTable;
    ASSERT_TRUE(tableops::setIndex(kabel, u"SORTERING"_s));
    ASSERT_TRUE(tableops::filterTable(kabel, u"SKAPNR='S3'"_s));
    kabel.last();
    EXPECT_EQ(cables::cabinetNames(kabel), (QStringList{u"S1"_s, u"S2"_s, u"S3"_s}));
}

TAV_RULES_BACKENDS(CableRulesTest);

} // namespace
