/*
 * Checks the rules for picking a product, reading a quantity and computing prices, without any
 * window. A pick starts from the current row of VareRegister, which FinnVareNr sets; it adds a
 * line to VareTable or ButikkTable according to the mode and lowers the stock. Stock is read back
 * through the second connection, to show what was really stored. Messages are answered by a
 * script, which also records what was asked.
 */
#include "data/rules/goodslookup.h"
#include "data/rules/goodsrules.h"
#include "data/rules/numberparser.h"
#include "data/rules/productpick.h"
#include "data/rules/productprices.h"
#include "data/table/tableerror.h"
#include "goodsfixture.h"

namespace tav::test {
namespace {

using rules::PickMode;
using table::Table;

class ProductPickTest : public GoodsTest
{
};

TEST_P(ProductPickTest, WithdrawalTakesTheStockAndIsValuedAtCost)
{
    addProduct(u"K-100"_s, u"Kabel PFSP 3x1,5"_s, 1, 12.5, 20, u"m"_s, u"Tromme 2"_s);
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"K-100"_s));
    ASSERT_TRUE(rules::pickProduct(*dm, PickMode::Withdrawal, 2));

    Table& g = dm->VareTable;
    ASSERT_EQ(g.recordCount(), 1);
    EXPECT_EQ(g.field(u"VARENR"_s).asString(), u"K-100"_s);
    EXPECT_EQ(g.field(u"TEKST1"_s).asString(), u"Kabel PFSP 3x1,5"_s);
    EXPECT_EQ(g.field(u"TEKST2"_s).asString(), u"Tromme 2"_s);
    EXPECT_EQ(g.field(u"ENHET"_s).asString(), u"m"_s);
    // SUM holds the price of one unit and TOTAL that of the line: 12.5 x 2 = 25. Two metres from a
    // stock of 1 leave -1.
    EXPECT_DOUBLE_EQ(g.field(u"SUM"_s).asFloat(), 12.5);
    EXPECT_DOUBLE_EQ(g.field(u"ANTALL"_s).asFloat(), 2);
    EXPECT_DOUBLE_EQ(g.field(u"TOTAL"_s).asFloat(), 25);
    EXPECT_DOUBLE_EQ(storedStock(u"K-100"_s), -1);
    EXPECT_EQ(dm->VareRegister.field(u"SistUt"_s).asDateTime(), todayAtMidnight());
}

TEST_P(ProductPickTest, ShopSaleTakesTheSalePrice)
{
    addProduct(u"B-1"_s, u"Batteri"_s, 10, 4, 9.9);
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"B-1"_s));
    ASSERT_TRUE(rules::pickProduct(*dm, PickMode::ShopSale, 3));
    Table& s = dm->ButikkTable;
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_DOUBLE_EQ(s.field(u"Pris"_s).asFloat(), 9.9);
    // 3 x 9.9 has no exact binary value, so a small tolerance is allowed.
    EXPECT_NEAR(s.field(u"Sum"_s).asFloat(), 29.7, 1e-9);
    EXPECT_EQ(s.field(u"Varenr"_s).asString(), u"B-1"_s);
    EXPECT_DOUBLE_EQ(storedStock(u"B-1"_s), 7);
    EXPECT_TRUE(dm->VareTable.isEmpty());
}

TEST_P(ProductPickTest, AFailingInsertLeavesTheStockAsItWas)
{
    addProduct(u"K-100"_s, u"Kabel"_s, 5, 12.5, 20);
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"K-100"_s));
    script.setFallback(0); // the error window of the failed save
    // The hook fails the insert of the withdrawal line; the stock must then be 5 both in the store
    // and in the open table, with neither table left in edit.
    dm->VareTable.beforePost = [](Table&) {
        throw table::TableError(table::ErrorKind::Database, u"disk full"_s);
    };
    EXPECT_FALSE(rules::pickProduct(*dm, PickMode::Withdrawal, 2));

    EXPECT_DOUBLE_EQ(storedStock(u"K-100"_s), 5);
    EXPECT_DOUBLE_EQ(dm->VareRegister.field(u"PaaLager"_s).asFloat(), 5);
    EXPECT_EQ(dm->VareRegister.state(), table::TableState::Browse);
    EXPECT_EQ(dm->VareRegister.field(u"Varenr"_s).asString(), u"K-100"_s);
    EXPECT_FALSE(dm->VareTable.isEditing());
    EXPECT_TRUE(dm->VareTable.isEmpty());
    EXPECT_FALSE(script.asked().isEmpty());

    // The tables work on afterwards.
    dm->VareTable.beforePost = rules::goodsBeforePost;
    EXPECT_TRUE(rules::pickProduct(*dm, PickMode::Withdrawal, 2));
    EXPECT_DOUBLE_EQ(storedStock(u"K-100"_s), 3);
}

TEST_P(ProductPickTest, APickThatMovesTheProductOutOfTheSelectionCopiesThatProduct)
{
    addProduct(u"A-1"_s, u"Siste på lager"_s, 1, 10, 15);
    addProduct(u"A-2"_s, u"Naboen"_s, 8, 99, 150);
    // Taking the only A-1 brings its stock to 0, so it drops out of this filter and A-2 is left as
    // the one row. The line must still carry the text of A-1 and its cost of 10, not the 99 of
    // A-2.
    ASSERT_TRUE(tableops::filterTable(dm->VareRegister, u"PAALAGER>0"_s));
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"A-1"_s));
    ASSERT_TRUE(rules::pickProduct(*dm, PickMode::Withdrawal, 1));

    Table& g = dm->VareTable;
    EXPECT_EQ(g.field(u"VARENR"_s).asString(), u"A-1"_s);
    EXPECT_EQ(g.field(u"TEKST1"_s).asString(), u"Siste på lager"_s);
    EXPECT_DOUBLE_EQ(g.field(u"SUM"_s).asFloat(), 10);
    EXPECT_EQ(dm->VareRegister.recordCount(), 1);
    EXPECT_DOUBLE_EQ(storedStock(u"A-1"_s), 0);
    EXPECT_DOUBLE_EQ(storedStock(u"A-2"_s), 8);
}

TEST_P(ProductPickTest, ANumberLongerThanTheWithdrawalHoldsIsRefusedNotCut)
{
    // Thirteen characters are more than VARENR in VareTable holds. The pick must leave the stock
    // at 4 and name the number in its message, since a cut number would point to another product
    // or to none.
    addProduct(u"1234567890ABC"_s, u"Langt nummer"_s, 4, 1, 2);
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"1234567890ABC"_s));
    script.ok();
    EXPECT_FALSE(rules::pickProduct(*dm, PickMode::Withdrawal, 1));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked()[0].texts.join(u" "_s).contains(u"1234567890ABC"_s));
    EXPECT_TRUE(dm->VareTable.isEmpty());
    EXPECT_DOUBLE_EQ(storedStock(u"1234567890ABC"_s), 4);
    // A shop sale has room for it.
    EXPECT_TRUE(rules::pickProduct(*dm, PickMode::ShopSale, 1));
    EXPECT_EQ(dm->ButikkTable.field(u"Varenr"_s).asString(), u"1234567890ABC"_s);
}

TEST_P(ProductPickTest, BrowseAndAnEmptyRegisterPickNothing)
{
    // Nothing has been added yet, so there is no current product to pick.
    EXPECT_FALSE(rules::pickProduct(*dm, PickMode::Withdrawal, 1));
    addProduct(u"A-1"_s, u"Vare"_s, 1, 10, 15);
    EXPECT_FALSE(rules::pickProduct(*dm, PickMode::Browse, 1));
    EXPECT_TRUE(dm->VareTable.isEmpty());
    EXPECT_DOUBLE_EQ(storedStock(u"A-1"_s), 1);
}

TEST_P(ProductPickTest, ATypedProductNumberFillsAnUnpricedLineOnly)
{
    addProduct(u"K-100"_s, u"Kabel"_s, 5, 12.5, 20, u"m"_s, u"Tromme 2"_s);
    Table& g = dm->VareTable;
    ASSERT_TRUE(g.append());
    g.setValue(u"VARENR"_s, u"K-100"_s);
    ASSERT_TRUE(rules::fillWithdrawalFromProduct(*dm));
    EXPECT_DOUBLE_EQ(g.field(u"SUM"_s).asFloat(), 12.5);
    EXPECT_EQ(g.field(u"TEKST1"_s).asString(), u"Kabel"_s);
    EXPECT_EQ(g.field(u"TEKST2"_s).asString(), u"Tromme 2"_s);
    EXPECT_EQ(g.field(u"ENHET"_s).asString(), u"m"_s);
    // No quantity was typed, so one is filled in.
    EXPECT_DOUBLE_EQ(g.field(u"ANTALL"_s).asFloat(), 1);
    ASSERT_TRUE(g.post());

    ASSERT_TRUE(g.append());
    g.setValue(u"VARENR"_s, u"K-100"_s);
    // A price already on the line stops the fill, and the text stays empty. At 0 the line counts
    // as unpriced again, but an unknown number still fills nothing.
    g.setValue(u"SUM"_s, 3.0);
    g.setValue(u"ANTALL"_s, 4.0);
    EXPECT_FALSE(rules::fillWithdrawalFromProduct(*dm));
    EXPECT_EQ(g.field(u"TEKST1"_s).asString(), QString());
    g.setValue(u"SUM"_s, 0.0);
    g.setValue(u"VARENR"_s, u"UKJENT"_s);
    EXPECT_FALSE(rules::fillWithdrawalFromProduct(*dm));
    g.setValue(u"VARENR"_s, u"K-100"_s);
    EXPECT_TRUE(rules::fillWithdrawalFromProduct(*dm));
    EXPECT_DOUBLE_EQ(g.field(u"ANTALL"_s).asFloat(), 4); // a quantity already typed stays
}

TEST(PickQuantity, EmptyOrNonNumericIsNamedNotTakenAsZero)
{
    EXPECT_FALSE(rules::quantityProblem(u""_s).isEmpty());
    EXPECT_FALSE(rules::quantityProblem(u"  "_s).isEmpty());
    EXPECT_TRUE(rules::quantityProblem(u"mange"_s).contains(u"\"mange\""_s));
    EXPECT_TRUE(rules::quantityProblem(u"2,5"_s).isEmpty());
    // parseNumber passes over the spaces and the unit and falls back to 0, while parseNumberStrict
    // returns no value for a word; that lets a caller tell a typed 0 from text.
    EXPECT_DOUBLE_EQ(rules::parseNumber(u" 2,5 m"_s), 2.5);
    EXPECT_DOUBLE_EQ(*rules::parseNumberStrict(u"-1 000,5"_s), -1000.5);
    EXPECT_FALSE(rules::parseNumberStrict(u"kr"_s).has_value());
    EXPECT_DOUBLE_EQ(rules::parseNumber(u"kr"_s), 0);
}

class ProductPriceFieldsTest : public GoodsTest
{
};

TEST_P(ProductPriceFieldsTest, ComputationsWriteTheRecordAndRefuseWithAMessage)
{
    addProduct(u"P-1"_s, u"Vare"_s, 3, 0, 0);
    Table& p = dm->VareRegister;
    ASSERT_TRUE(tableops::editRecord(p));
    p.setValue(u"Innpris"_s, 100.0);
    p.setValue(u"Rabatt"_s, 10.0);
    p.setValue(u"Direktekost"_s, 5.0);
    p.setValue(u"Paaslag"_s, 20.0);
    ASSERT_TRUE(tableops::saveRecord(p));

    // 100 less 10 % is 90, plus 5 is a cost of 95; a markup of 20 % gives 95 x 1.20 = 114. The
    // record is left in edit, so the caller has to save it.
    ASSERT_TRUE(rules::updateSalePrice(p)); // PaaslagProsent is on for a new product
    EXPECT_EQ(p.state(), table::TableState::Edit);
    EXPECT_DOUBLE_EQ(p.field(u"Kostpris"_s).asFloat(), 95);
    EXPECT_DOUBLE_EQ(p.field(u"Utpris"_s).asFloat(), 114);
    ASSERT_TRUE(tableops::saveRecord(p));

    settings().writeString(u"Satser_MVA"_s, u"25"_s);
    settings().writeString(u"Satser_MVA12"_s, u"12"_s);
    p.edit();
    p.setValue(u"PaaslagProsent"_s, false);
    // 125 / 1.25 = 100 without VAT. With PaaslagProsent off the markup is an amount: 100 - 95 = 5.
    ASSERT_TRUE(rules::updatePriceFromVat(p, u"125"_s));
    EXPECT_DOUBLE_EQ(p.field(u"Utpris"_s).asFloat(), 100);
    EXPECT_DOUBLE_EQ(p.field(u"Paaslag"_s).asFloat(), 5);
    ASSERT_TRUE(tableops::saveRecord(p));

    script.ok();
    EXPECT_FALSE(rules::updatePriceFromVat(p, u"hundre"_s));
    script.ok();
    // Only this rate is cleared, and one missing rate is enough for a refusal. Both refusals leave
    // the price at 100 and the record out of edit.
    settings().writeString(u"Satser_MVA12"_s, QString());
    EXPECT_FALSE(rules::updatePriceFromVat(p, u"125"_s));
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[1].texts.value(0), u"Angi merverdi avgiftene i oppsettet!!"_s);
    EXPECT_DOUBLE_EQ(p.field(u"Utpris"_s).asFloat(), 100);
    EXPECT_EQ(p.state(), table::TableState::Browse);
}

TAV_TRADE_STORES(ProductPickTest);
TAV_TRADE_STORES(ProductPriceFieldsTest);

} // namespace
} // namespace tav::test
