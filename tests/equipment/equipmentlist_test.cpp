/*
 * Checks the search, the printed list and the selections of the equipment list, and the rules that
 * tie it to its standard jobs and suppliers. Each test starts from the same five items and three
 * jobs, moves the cursor or sets a filter on the shared tables of dm, and reads back the rows
 * shown. Cursor and filter carry over from step to step within a test, so the order of the steps
 * matters.
 */
#include "data/rules/equipmentrules.h"
#include "equipment/equipmentlistprint.h"
#include "equipment/equipmentsearch.h"
#include "equipment/equipmentselections.h"

#include "equipmentfixture.h"

#include <QRegularExpression>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class EquipmentListTest : public EquipmentTest
{
protected:
    void SetUp() override
    {
        EquipmentTest::SetUp();
        if (IsSkipped())
            return;
        // Gives the order 10, 11, 12, 20, 1234567 that the searches and lists below expect.
        ASSERT_TRUE(tableops::setIndex(dm->Utstyrtable, u"UTSTYRNR"_s));
        item(10, {.name = u"Hovedtavle"_s});
        // Items 11 and 12 belong to 10, and 1234567 belongs to 20.
        item(11, {.name = u"brønnpumpe"_s, .owner = 10});
        item(12, {.name = u"Ventil"_s, .owner = 10, .part = 2});
        item(20, {.name = u"BRØNNPUMPE RESERVE"_s});
        item(1234567, {.name = u"Åpen kum"_s, .owner = 20});
        // Each job number is its item's number plus one, so a job list shows which item it
        // follows; 11 and 12 have no jobs.
        for (double e : {10.0, 20.0, 1234567.0})
            job(e, e + 1);
    }
};

TEST_P(EquipmentListTest, SearchFindsNumbersAndNorwegianNamesInTheListOrder)
{
    // First searches from the top, so 12 is found from item 20. Next begins after the current
    // item, so VENTIL is not found from its own item 12. A miss leaves the cursor on the last
    // item, 1234567.
    const struct
    {
        const char16_t* text;
        EquipmentSearchStart start;
        double from;
        bool found;
        int at;
    } cases[] = {
        {u"12", EquipmentSearchStart::First, 20, true, 12},
        {u"1234567", EquipmentSearchStart::First, 10, true, 1234567},
        // Lower-case æøå are upper-cased like a-z, so the lower-case name is found first.
        {u"BRØNN", EquipmentSearchStart::First, 20, true, 11},
        {u"BRØNN", EquipmentSearchStart::Next, 11, true, 20},
        {u"ÅPEN", EquipmentSearchStart::First, 10, true, 1234567},
        {u"VENTIL", EquipmentSearchStart::Next, 12, false, 1234567},
        {u"FINNES IKKE", EquipmentSearchStart::First, 10, false, 1234567},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        ASSERT_TRUE(gotoItem(c.from));
        EXPECT_EQ(searchEquipment(dm->Utstyrtable, text, c.start), c.found) << text.toStdString();
        EXPECT_EQ(dm->Utstyrtable.field(u"UTSTYRNR"_s).asInteger(), c.at) << text.toStdString();
    }
}

TEST_P(EquipmentListTest, SearchAndPrintRunTheJobRuleOnceAtTheEnd)
{
    ASSERT_TRUE(gotoItem(10));
    // Called after gotoItem so that the move to the start item is not counted.
    countScrollRule();
    ASSERT_TRUE(searchEquipment(dm->Utstyrtable, u"ÅPEN"_s, EquipmentSearchStart::First));
    // The search passes several items, but the job list is to be filtered only for the one it
    // stops on.
    EXPECT_EQ(scrollRuns, 1);
    EXPECT_EQ(shownJobs(), QList<int>{1234568});

    ASSERT_TRUE(gotoItem(10));
    // Sets the count back to zero. The fixture keeps the first rule it saw, so a second call does
    // not wrap the counter around itself.
    countScrollRule();
    ASSERT_TRUE(printEquipmentList(dm->Utstyrtable));
    EXPECT_EQ(scrollRuns, 1);
    EXPECT_EQ(shownJobs(), QList<int>{1234568}); // the walk ends on the last item
}

TEST_P(EquipmentListTest, PrintListsTheItemsOfTheFilterInTheirOrder)
{
    ASSERT_TRUE(gotoItem(10));
    ASSERT_TRUE(tableops::filterTable(dm->Utstyrtable, withSubComponents(dm->Utstyrtable, false).filter));
    ASSERT_TRUE(printEquipmentList(dm->Utstyrtable));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u"Elektro Test AS"_s));
    EXPECT_TRUE(text.contains(u"Utstyrliste"_s));
    // Numbers and names must follow each other line by line in the index order; item 20, whose
    // name holds RESERVE, lies outside the filter.
    EXPECT_TRUE(
        text.contains(QRegularExpression(u"10 Hovedtavle\\s*\\n\\s*11 brønnpumpe\\s*\\n\\s*12 Ventil"_s)))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"RESERVE"_s));

    // A cancelled printer must give false and leave the count of printouts as it was, even with
    // Skriver_VisDialog at 0.
    printer.cancel = true;
    settings().writeString(u"Skriver_VisDialog"_s, u"0"_s);
    const int printed = printer.printed;
    EXPECT_FALSE(printEquipmentList(dm->Utstyrtable));
    EXPECT_EQ(printer.printed, printed);
}

TEST_P(EquipmentListTest, AnItemWithItsSubComponentsAndASuppliersEquipment)
{
    Table& t = dm->Utstyrtable;
    ASSERT_TRUE(gotoItem(10));
    EquipmentSelection s = withSubComponents(t, false);
    EXPECT_EQ(s.caption, u"Utstyr 10 med delkomponenter"_s);
    ASSERT_TRUE(tableops::filterTable(t, s.filter));
    EXPECT_EQ(shownItems(), (QList<int>{10, 11, 12}));

    // From a sub-component, "tilhører" gives its owner's family; numbers past six digits read whole.
    ASSERT_TRUE(tableops::filterTable(t, u"UTSTYRNR>0"_s));
    ASSERT_TRUE(gotoItem(1234567));
    // With true the selection starts from the owner of the current item, 20; with false, further
    // down, from the item itself, which has no sub-components.
    s = withSubComponents(t, true);
    EXPECT_EQ(s.caption, u"Utstyr 20 med delkomponenter"_s);
    ASSERT_TRUE(tableops::filterTable(t, s.filter));
    EXPECT_EQ(shownItems(), (QList<int>{20, 1234567}));
    ASSERT_TRUE(gotoItem(1234567));
    s = withSubComponents(t, false);
    ASSERT_TRUE(tableops::filterTable(t, s.filter));
    EXPECT_EQ(shownItems(), (QList<int>{1234567}));

    // Two suppliers of one name stay apart: the selection goes by the company number.
    tableops::attempt(t, QString(), [&] { t.setFiltered(false); });
    item(30, {.name = u"Motor"_s, .supplier = 5, .supplierName = u"Elektro AS"_s});
    item(31, {.name = u"Vifte"_s, .supplier = 6, .supplierName = u"Elektro AS"_s});
    item(32, {.name = u"Kabelbro"_s, .supplier = 5, .supplierName = u"Elektro AS"_s});
    ASSERT_TRUE(gotoItem(30));
    // The caption carries the name, but the filter leaves out item 31, whose supplier has the same
    // name and the number 6.
    s = ofSupplier(t);
    EXPECT_EQ(s.caption, u"Utstyr levert av Elektro AS"_s);
    ASSERT_TRUE(tableops::filterTable(t, s.filter));
    EXPECT_EQ(shownItems(), (QList<int>{30, 32}));
}

TEST_P(EquipmentListTest, TheJobListFollowsTheTypedNumberWithoutAnErrorWindow)
{
    // A decimal comma and blanks around the number are accepted, so "10,0" and " 10 " both give
    // item 10. A text that is no number filters on 0, which no item has, and the list is empty.
    const struct
    {
        const char16_t* typed;
        QList<int> jobs;
    } cases[] = {
        {u"20", {21}}, {u"1234567", {1234568}}, {u"10,0", {11}}, {u" 10 ", {11}}, {u"1x", {}}, {u"", {}},
        {u"2-", {}},   {u"'; DROP", {}},
    };
    for (const auto& c : cases) {
        rules::followTypedEquipmentNumber(*dm, QString::fromUtf16(c.typed));
        EXPECT_EQ(shownJobs(), c.jobs) << QString::fromUtf16(c.typed).toStdString();
        // Works back from the job to its item: job 21 means UTSTYRNR=20.
        EXPECT_EQ(dm->JobbTable.filter(),
                  u"UTSTYRNR="_s + QString::number(c.jobs.isEmpty() ? 0 : c.jobs.front() - 1));
    }
    // An empty job table takes the filter too, where the filter operation would say "Ingenting å filtrere".
    dm->JobbTable.emptyTable();
    tableops::attempt(dm->JobbTable, QString(), [&] { dm->JobbTable.setFiltered(false); });
    rules::followTypedEquipmentNumber(*dm, u"12"_s);
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=12"_s);
    // Covers the whole test: neither the unreadable texts nor the empty job table may have opened
    // a window.
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_P(EquipmentListTest, TheSupplierIsTakenByItsNumber)
{
    company(5, u"Elektro AS"_s);
    company(6, u"Elektro AS"_s);
    Table& t = dm->Utstyrtable;
    ASSERT_TRUE(gotoItem(10));
    EXPECT_FALSE(rules::chooseSupplier(*dm, 6)); // only while the item is edited
    ASSERT_TRUE(tableops::editRecord(t));
    EXPECT_TRUE(rules::chooseSupplier(*dm, 6));
    // No company has number 7; the refusal must leave the earlier choice, which the saved record
    // then shows.
    EXPECT_FALSE(rules::chooseSupplier(*dm, 7));
    ASSERT_TRUE(tableops::saveRecord(t));
    // The name is the same for both companies, so only the number tells that the second was taken.
    EXPECT_EQ(t.field(u"NR"_s).asInteger(), 6);
    EXPECT_EQ(t.field(u"NAVN"_s).asString(), u"Elektro AS"_s);
}

TAV_RULES_BACKENDS(EquipmentListTest);

} // namespace
