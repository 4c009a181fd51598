/*
 * Checks what can be done with goods withdrawals and with the product register they draw on. The
 * first test only compares filter and caption texts; the others store rows through the fixture's
 * data module, filter or sort the table, run one operation and look at the rows left in view.
 * VareTable holds the withdrawals and VareRegister the products. Many operations work from the
 * current record or within the active filter, so the position and the filter set just before a
 * call are part of its input.
 */
#include "data/rules/goodslookup.h"
#include "data/rules/lastentry.h"
#include "data/table/tableerror.h"
#include "goods/goodsprint.h"
#include "goods/productregisters.h"
#include "goods/productsearch.h"
#include "goods/textcorrection.h"
#include "goods/withdrawalfilters.h"
#include "goods/withdrawalwork.h"
#include "goodsfixture.h"

namespace tav::test {
namespace {

using namespace tav::goods;
using table::Table;

// Each button turns the current values into a filter and a caption. A quote in a product number is
// doubled inside the filter, K'10 to 'K''10', but shown as typed in the caption. The date button
// puts the filter text itself into the caption.
TEST(WithdrawalFilters, EveryButtonBuildsItsFilterAndCaptionFromQuotedValues)
{
    // In order: project, part, equipment, department, product number and date, as the filters
    // below show.
    const WithdrawalValues v{1041, 3, 77, 2, u"K'10"_s, QDate(2026, 3, 5)};
    // Project 0 with a part number is worded as an order: the ProjectPart button then says "ordre
    // 12" instead of "prosjekt 0, del 12", though the filter still tests both fields.
    const WithdrawalValues none{0, 12, 0, 0, QString(), QDate(2026, 3, 5)};
    const struct
    {
        WithdrawalFilter button;
        WithdrawalValues values;
        QString filter;
        QString caption;
    } cases[] = {
        {WithdrawalFilter::UnreadOnProject, v, u"PROSJEKTNR=1041 AND AVLEST=FALSE"_s,
         u"Vareuttak på prosjekt 1041, ikke avlest"_s},
        {WithdrawalFilter::UnreadOnProject, none, u"PROSJEKTNR=0 AND AVLEST=FALSE"_s,
         u"Vareuttak på prosjekt 0, ikke avlest"_s},
        {WithdrawalFilter::ReadOnProject, none, u"PROSJEKTNR=0 AND AVLEST=TRUE"_s,
         u"Vareuttak på prosjekt 0, avleste"_s},
        {WithdrawalFilter::UnreadExtrasOnProject, v, u"PROSJEKTNR=1041 AND TILLEGG=TRUE AND AVLEST=FALSE"_s,
         u"Vareuttak på prosjekt 1041, tillegg ikke anført"_s},
        {WithdrawalFilter::ReadExtrasOnProject, v, u"PROSJEKTNR=1041 AND TILLEGG=TRUE AND AVLEST=TRUE"_s,
         u"Vareuttak på prosjekt 1041, anførte tillegg"_s},
        {WithdrawalFilter::Project, v, u"PROSJEKTNR=1041"_s, u"Vareuttak på prosjekt 1041"_s},
        {WithdrawalFilter::ProjectPart, v, u"PROSJEKTNR=1041 AND SYSTEMNR=3"_s,
         u"Vareuttak på prosjekt 1041, del 3"_s},
        {WithdrawalFilter::ProjectPart, none, u"PROSJEKTNR=0 AND SYSTEMNR=12"_s, u"Vareuttak på ordre 12"_s},
        {WithdrawalFilter::Equipment, v, u"UTSTYRNR=77"_s, u"Vareuttak på utstyr 77"_s},
        {WithdrawalFilter::Department, v, u"TIMETYPE2=2"_s, u"Vareuttak på avdeling 2"_s},
        {WithdrawalFilter::Date, v, u"DATO='05.03.2026'"_s, u"Vareuttak DATO='05.03.2026'"_s},
        {WithdrawalFilter::ProductNumber, v, u"VARENR='K''10'"_s, u"Vareuttak på varenr. K'10"_s},
        {WithdrawalFilter::Unpriced, v, u"VARENR='' OR TOTAL=0"_s,
         u"Vareuttak ikke priset, eller varenr mangler"_s},
    };
    for (const auto& c : cases) {
        const FilterChoice f = withdrawalFilter(c.button, c.values);
        EXPECT_TRUE(f.filtered) << c.caption.toStdString();
        EXPECT_EQ(f.filter, c.filter);
        EXPECT_EQ(f.caption, c.caption);
    }
    // Off is the one choice with filtered false, so a caller has to look at that flag before it
    // applies the filter text.
    const FilterChoice off = withdrawalFilter(WithdrawalFilter::Off, v);
    EXPECT_FALSE(off.filtered);
    EXPECT_EQ(off.caption, u"Vareuttak"_s);

    // The brackets matter because AND binds tighter than OR. Without them the product number would
    // limit only UTSTYRNR=2, and all withdrawals on project 1 would stay in view.
    const FilterChoice combined =
        withProductNumber(u"PROSJEKTNR=1 OR UTSTYRNR=2"_s, u"Vareuttak på prosjekt 1"_s, u"A'B"_s);
    EXPECT_EQ(combined.filter, u"(PROSJEKTNR=1 OR UTSTYRNR=2) AND VARENR='A''B'"_s);
    EXPECT_EQ(combined.caption, u"Vareuttak på prosjekt 1, utvalgt varenr."_s);
    // With no earlier filter the product number stands alone, without empty brackets or a leading
    // AND.
    EXPECT_EQ(withProductNumber(QString(), u"Vareuttak"_s, u"X"_s).filter, u"VARENR='X'"_s);
}

class WithdrawalTest : public GoodsTest
{
protected:
    // TOTAL is not set here, yet the tests below rely on it being SUM times ANTALL once the row is
    // stored, so a price of 0 makes a row count as unpriced.
    void addWithdrawal(const QString& number, double price, double quantity, double project,
                       bool read = false)
    {
        add(dm->VareTable, [&](Table& t) {
            t.setValue(u"VARENR"_s, number);
            t.setValue(u"SUM"_s, price);
            t.setValue(u"ANTALL"_s, quantity);
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"AVLEST"_s, read);
            t.setValue(u"TEKST1"_s, u"Uttak "_s + number);
        });
    }
};

TEST_P(WithdrawalTest, FiltersApplyToTheTableWithAQuoteInTheProductNumber)
{
    addWithdrawal(u"K'10"_s, 5, 1, 1041);
    addWithdrawal(u"K10"_s, 5, 1, 1041);
    addWithdrawal(u"K'10"_s, 5, 1, 7);
    Table& g = dm->VareTable;
    // Makes a K'10 row the current one, since currentWithdrawalValues reads the product number
    // from the current record.
    ASSERT_TRUE(rules::FinnVare(*dm, u"K'10"_s));
    const FilterChoice byNumber =
        withdrawalFilter(WithdrawalFilter::ProductNumber, currentWithdrawalValues(g));
    ASSERT_TRUE(tableops::filterTable(g, byNumber.filter));
    EXPECT_EQ(g.recordCount(), 2);
    const FilterChoice combined =
        withProductNumber(u"PROSJEKTNR=7 OR PROSJEKTNR=1041"_s, QString(), u"K10"_s);
    // Only the K10 row on project 1041 passes. Were the brackets missing, the K'10 row on project
    // 7 would come along too and the count would be 2.
    ASSERT_TRUE(tableops::filterTable(g, combined.filter));
    EXPECT_EQ(g.recordCount(), 1);
    // Each row has a product number and a price of 5, so none is unpriced.
    ASSERT_TRUE(tableops::filterTable(g, withdrawalFilter(WithdrawalFilter::Unpriced, {}).filter));
    EXPECT_EQ(g.recordCount(), 0);
}

TEST_P(WithdrawalTest, SumLineAddsPiecesAndAmountsAndShowsZeroAverageWithoutPieces)
{
    Table& g = dm->VareTable;
    // With no pieces the average is shown as 0.00, which avoids dividing by zero.
    EXPECT_EQ(sumLineText(sumWithdrawals(g)),
              u"      0.00 stk varer, totalt kr       0.00 til en snittpris på kr       0.00 pr stk"_s);
    addWithdrawal(u"A"_s, 5, 2, 1);
    addWithdrawal(u"B"_s, 10, 3, 1);
    addWithdrawal(u"C"_s, 12, 5, 1);
    addWithdrawal(u"D"_s, 99, 4, 2);
    // Leaves out D on project 2, as the sums cover only the rows in view: 2 + 3 + 5 = 10 pieces
    // and 10 + 30 + 60 = 100 kroner, an average of 10.
    ASSERT_TRUE(tableops::filterTable(g, u"PROSJEKTNR=1"_s));
    const WithdrawalSums s = sumWithdrawals(g);
    EXPECT_DOUBLE_EQ(s.pieces, 10);
    EXPECT_DOUBLE_EQ(s.amount, 100);
    EXPECT_EQ(sumLineText(s),
              u"     10.00 stk varer, totalt kr     100.00 til en snittpris på kr      10.00 pr stk"_s);
}

// A row that is marked read no longer fits the unread filter and drops out of view as it is saved.
// A loop that also stepped forward after each save would skip every second row, which is why seven
// rows are used and all seven must end up marked.
TEST_P(WithdrawalTest, MarkAllUnderTheUnreadFilterMarksEveryOneAndKeepsTheLastEntry)
{
    for (int i = 0; i < 7; ++i)
        addWithdrawal(u"V"_s + QString::number(i), 1, 1, 1041);
    addWithdrawal(u"X"_s, 1, 1, 55);
    Table& g = dm->VareTable;
    ASSERT_TRUE(rules::FinnVare(*dm, u"V3"_s));
    const FilterChoice unread =
        withdrawalFilter(WithdrawalFilter::UnreadOnProject, currentWithdrawalValues(g));
    ASSERT_TRUE(tableops::filterTable(g, unread.filter));
    ASSERT_EQ(g.recordCount(), 7);
    // Values that none of the rows carries, so it would show if marking a row also recorded it as
    // the last entry.
    rules::lastEntry().project = 4242;
    rules::lastEntry().part = 9;

    ASSERT_TRUE(markAllRead(g));
    EXPECT_EQ(g.recordCount(), 0);
    EXPECT_DOUBLE_EQ(rules::lastEntry().project, 4242);
    EXPECT_DOUBLE_EQ(rules::lastEntry().part, 9);
    // The display must be switched on again when the marking is over.
    EXPECT_FALSE(g.controlsDisabled());
    ASSERT_TRUE(tableops::filterTable(g, u"AVLEST=TRUE"_s));
    // Seven and not eight: X on project 55 was outside the filter and keeps its unread state.
    EXPECT_EQ(g.recordCount(), 7);
}

// Marking is all or nothing. The first row is already posted when the second one fails, so that
// first change has to be undone as well.
TEST_P(WithdrawalTest, MarkAllStoresNothingWhenOneSaveFails)
{
    for (int i = 0; i < 3; ++i)
        addWithdrawal(u"V"_s + QString::number(i), 1, 1, 1041);
    Table& g = dm->VareTable;
    int posts = 0;
    // Throws on the second post only, so there is one successful save before the failure.
    g.beforePost = [&posts](Table&) {
        if (++posts == 2)
            throw table::TableError(table::ErrorKind::Database, u"full"_s);
    };
    script.setFallback(0);
    EXPECT_FALSE(markAllRead(g));
    EXPECT_FALSE(g.isEditing());
    // Opens the table if it is not open yet. The count below is read through second() so that it
    // does not depend on what g itself holds after the failure.
    EXPECT_EQ(second().VareTable.isOpen() || tableops::openTable(second().VareTable), true);
    EXPECT_EQ(second().VareTable.count(u"AVLEST=TRUE"_s), 0);
}

TEST_P(WithdrawalTest, CostRefreshRunsFromTheCurrentWithdrawalToTheEndOfTheView)
{
    // The cost prices are 11 and 22; these are what the refresh copies into the withdrawals.
    addProduct(u"A"_s, u"Vare A"_s, 1, 11, 20);
    addProduct(u"B"_s, u"Vare B"_s, 1, 22, 30);
    addWithdrawal(u"A"_s, 1, 2, 1);
    addWithdrawal(u"B"_s, 0, 3, 1); // unpriced: the refresh moves it out of the unpriced filter
    addWithdrawal(u"A"_s, 0, 1, 1);
    Table& g = dm->VareTable;
    ASSERT_TRUE(tableops::filterTable(g, withdrawalFilter(WithdrawalFilter::Unpriced, {}).filter));
    ASSERT_EQ(g.recordCount(), 2);
    // The refresh starts at the current record, so the first row in view has to be current for
    // both to be covered.
    g.first();
    EXPECT_EQ(refreshCostPrices(*dm), 2);
    // Both rows now have a total and have left the unpriced filter, yet the refresh reached them
    // both.
    EXPECT_EQ(g.recordCount(), 0);
    g.setFiltered(false);
    // The first row was outside the filter and keeps 1 * 2 = 2. The others are refreshed to 22 * 3
    // = 66 and 11 * 1 = 11.
    EXPECT_DOUBLE_EQ(g.sum({u"TOTAL"_s}).at(0), 2 + 66 + 11);
}

TEST_P(WithdrawalTest, PrintedLinesFollowTheirColumns)
{
    addWithdrawal(u"K-100"_s, 12.5, 4, 1, true);
    Table& g = dm->VareTable;
    // The x marks a withdrawal that is read, and 50 is 12.5 * 4. The second argument chooses the
    // price columns; without them the text moves left.
    EXPECT_EQ(withdrawalListLine(g, true),
              u"x K-100                  12,5         4                 50  Uttak K-100"_s);
    EXPECT_EQ(withdrawalListLine(g, false), u"x K-100                 4       Uttak K-100"_s);

    addProduct(u"P-1"_s, u"Plugg"_s, 2.6, 10, 15);
    // The value is 30.00 and not 26.00: it agrees with 2.6 pieces taken as 3 whole ones at a cost
    // price of 10.
    EXPECT_EQ(stockListLine(dm->VareRegister, false),
              u"P-1          Plugg                                    10,00      2,60 stk         30.00"_s);
    // With the second argument true the line ends in a rule to write on, where the value stood.
    EXPECT_TRUE(stockListLine(dm->VareRegister, true).endsWith(u"stk    ________________"_s));
}

// A is in stock, under its minimum and taken out today; B is at zero and was last taken 200 days
// ago; C is at -1 and has no issue date. A comparison with an empty date does not hold in a
// database filter, so "not taken" has to ask for empty dates as well or C would be lost.
TEST_P(WithdrawalTest, SelectionsByStockAndLastIssueIncludeProductsNeverTakenOut)
{
    const QDate today = QDate::currentDate();
    addProduct(u"A"_s, u"I dag"_s, 5, 1, 1);
    addProduct(u"B"_s, u"For lenge siden"_s, 0, 1, 1);
    addProduct(u"C"_s, u"Aldri"_s, -1, 1, 1);
    Table& p = dm->VareRegister;
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"A"_s));
    ASSERT_TRUE(tableops::editRecord(p));
    // Only A and B get an issue date. Fields can be set once the record is in edit mode, and the
    // save stores them.
    p.setValue(u"SistUt"_s, QDateTime(today, QTime(0, 0)));
    p.setValue(u"Minimum"_s, 10.0);
    ASSERT_TRUE(tableops::saveRecord(p));
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"B"_s));
    ASSERT_TRUE(tableops::editRecord(p));
    p.setValue(u"SistUt"_s, QDateTime(today.addDays(-200), QTime(0, 0)));
    ASSERT_TRUE(tableops::saveRecord(p));

    const struct
    {
        ProductSelection selection;
        QStringList numbers;
    } cases[] = {
        {ProductSelection::All, {u"A"_s, u"B"_s, u"C"_s}},
        {ProductSelection::InStock, {u"A"_s}},
        {ProductSelection::BelowMinimum, {u"A"_s, u"C"_s}},
        {ProductSelection::NotInStock, {u"B"_s, u"C"_s}},
        {ProductSelection::TakenToday, {u"A"_s}},
        {ProductSelection::TakenLastWeek, {u"A"_s}},
        {ProductSelection::TakenLastThreeMonths, {u"A"_s}},
        {ProductSelection::NotTakenLastThreeMonths, {u"B"_s, u"C"_s}},
    };
    for (const auto& c : cases) {
        const QString filter = productSelectionFilter(c.selection, today);
        // An empty filter means all products, so filtering is switched off instead of applying an
        // empty text. The comma expression gives true for that branch.
        ASSERT_TRUE(filter.isEmpty() ? (p.setFiltered(false), true) : tableops::filterTable(p, filter))
            << filter.toStdString();
        QStringList seen;
        for (p.first(); !p.eof(); p.next())
            seen << p.field(u"Varenr"_s).asString();
        EXPECT_EQ(seen, c.numbers) << filter.toStdString();
    }
}

// In text order the products are Adapter, Bryter, Kabel, that is 300, 200, 100. A search ignores
// letter case and goes forward from the current record, so the order of the calls below matters.
TEST_P(WithdrawalTest, SearchByNumberKeepsTheSortAndAMissEndsOnTheLastProduct)
{
    addProduct(u"100"_s, u"Kabel"_s, 1, 1, 1);
    addProduct(u"200"_s, u"Bryter"_s, 1, 1, 1, u"stk"_s, u"Lager 4"_s);
    addProduct(u"300"_s, u"Adapter"_s, 1, 1, 1);
    Table& p = dm->VareRegister;
    ASSERT_TRUE(tableops::setIndex(p, u"TEKST"_s));
    EXPECT_TRUE(searchProducts(p, {u"300"_s, false, false}));
    EXPECT_EQ(p.field(u"Varenr"_s).asString(), u"300"_s);
    // The number was found without leaving the text order, which the following searches depend on.
    EXPECT_EQ(p.indexName(), u"TEKST"_s);

    // The last flag widens the search to further fields: "Lager 4" is not part of the product
    // text.
    EXPECT_TRUE(searchProducts(p, {u"LAGER"_s, false, true}));
    EXPECT_EQ(p.field(u"Varenr"_s).asString(), u"200"_s);
    EXPECT_TRUE(searchProducts(p, {u"ABEL"_s, false, false})); // the next one after the current
    EXPECT_EQ(p.field(u"Varenr"_s).asString(), u"100"_s);
    // Adapter comes before the current Kabel, and the search does not wrap round, so it is a miss
    // that ends on the last record or past it.
    EXPECT_FALSE(searchProducts(p, {u"ADAPTER"_s, false, false}));
    EXPECT_TRUE(p.eof() || p.currentRow() == p.recordCount() - 1);
    EXPECT_FALSE(p.controlsDisabled());

    // The middle flag matches only the start of the text, which rules out the b in Kabel. It finds
    // Bryter even though the previous search ended behind it.
    EXPECT_TRUE(searchProducts(p, {u"B"_s, true, false}));
    EXPECT_EQ(p.field(u"Tekst"_s).asString(), u"Bryter"_s);
}

// A switch has to move VareRegister and VareTable2 together and store the choice under both
// settings, so that the default database for Varer2 follows too.
TEST_P(WithdrawalTest, RegisterSwitchMovesBothTablesAndIsRemembered)
{
    addProduct(u"HOVED-1"_s, u"I hovedregisteret"_s, 1, 1, 1);
    dm->session().addAlias(u"Elektro"_s, home.file(u"db/elektro"_s));
    settings().writeString(u"Varer_databaseTekst_0"_s, u"Tavlorinken"_s);
    settings().writeString(u"Varer_databaseTekst_1"_s, u"Elektro"_s);
    settings().writeString(u"Varer_databaseTekst_3"_s, u"Senere"_s);
    // The list stops at the first gap: entry 2 is missing, so "Senere" in entry 3 is not offered.
    EXPECT_EQ(registerList(), (QStringList{u"Tavlorinken"_s, u"Elektro"_s}));
    EXPECT_EQ(registerInUse(registerList(), dm->VareRegister), 0);

    ASSERT_TRUE(switchRegister(*dm, u"Elektro"_s));
    EXPECT_EQ(settings().readString(u"Varer_Database_Mappe"_s), u"Elektro"_s);
    EXPECT_EQ(settings().readString(u"Database_Vareregister_Mappe"_s), u"Elektro"_s);
    EXPECT_EQ(tableops::defaultDatabaseName(u"Varer2"_s), u"Elektro"_s);
    EXPECT_EQ(dm->VareTable2.databaseName(), u"Elektro"_s);
    // HOVED-1 was stored in the first register, so an empty table shows that the other one is
    // open.
    EXPECT_TRUE(dm->VareRegister.isEmpty());
    EXPECT_EQ(registerInUse(registerList(), dm->VareRegister), 1);

    script.ok();
    QStringList rows(25);
    rows[0] = u"Tavlorinken"_s;
    // A name that is no known alias brings up error 4101, and that entry keeps its old value. The
    // empty rows are still saved, which clears entry 3.
    rows[1] = u"Finnes ikke"_s;
    saveRegisterSetup(*dm, rows);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].details.value(u"code"_s).toInt(), 4101);
    EXPECT_EQ(settings().readString(u"Varer_databaseTekst_1"_s), u"Elektro"_s);
    EXPECT_EQ(settings().readString(u"Varer_databaseTekst_3"_s), QString());
}

TEST_P(WithdrawalTest, TextCorrectionChangesOnlyTextsWithTheDegreeSign)
{
    addProduct(u"1"_s, u"R°r 16mm"_s, 1, 1, 1);
    addProduct(u"2"_s, u"Kabel"_s, 1, 1, 1);
    Table& p = dm->VareRegister;
    // Text order puts Kabel before R°r, and the progress lines below depend on it: 0 of 1 after
    // Kabel, then 1 of 2. The callback gets the number corrected and the number gone through.
    ASSERT_TRUE(tableops::setIndex(p, u"TEKST"_s));
    QStringList status;
    EXPECT_EQ(correctProductTexts(p, [&](int c, int s) { status << correctionStatus(c, s); }), 1);
    EXPECT_EQ(status, (QStringList{u"0 av 1 varelinjer konvertert"_s, u"1 av 2 varelinjer konvertert"_s}));
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"1"_s));
    EXPECT_EQ(p.field(u"Tekst"_s).asString(), u"Rør 16mm"_s);
}

// TEST_P bodies run only for the parameters their suite is instantiated with, which is left to
// this macro.
TAV_TRADE_STORES(WithdrawalTest);

} // namespace
} // namespace tav::test
