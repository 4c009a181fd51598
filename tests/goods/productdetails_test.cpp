/*
 * Checks that a product in VareRegister and its technical record in VareTable2 are saved, renamed
 * and deleted as one. The tests change both tables through dm and count the stored records through
 * the second connection, so a change that was never stored does not pass.
 */
#include "data/rules/goodslookup.h"
#include "data/rules/productdetails.h"
#include "data/table/tableerror.h"
#include "goodsfixture.h"

namespace tav::test {
namespace {

using table::Table;

class ProductDetailsTest : public GoodsTest
{
protected:
    int storedDetails(const QString& number)
    {
        Table& d = second().VareTable2;
        if (!d.isOpen()) {
            // Without a master row the table is not limited to one product, so the count finds a
            // record whichever product is current.
            d.clearMaster();
            EXPECT_TRUE(tableops::openTable(d));
        }
        d.refresh();
        return d.count(u"Varenr='"_s + number + u"'"_s);
    }
};

TEST_P(ProductDetailsTest, TheTechnicalRecordIsCreatedRenamedAndDeletedWithItsProduct)
{
    Table& p = dm->VareRegister;
    Table& d = dm->VareTable2;
    ASSERT_TRUE(p.append());
    p.setValue(u"Varenr"_s, u"NY-1"_s);
    p.setValue(u"Tekst"_s, u"Ny vare"_s);
    ASSERT_TRUE(rules::saveProductWithDetails(*dm, QString()));
    EXPECT_EQ(storedDetails(u"NY-1"_s), 1);

    // The record is already in edit when the product is renamed; one save must store its weight
    // and move it from the old number to the new one.
    ASSERT_TRUE(tableops::editRecord(d));
    d.setValue(u"Vekt"_s, 2.5);
    ASSERT_TRUE(tableops::editRecord(p));
    p.setValue(u"Varenr"_s, u"NY-2"_s);
    ASSERT_TRUE(rules::saveProductWithDetails(*dm, u"NY-1"_s));
    EXPECT_EQ(storedDetails(u"NY-1"_s), 0);
    EXPECT_EQ(storedDetails(u"NY-2"_s), 1);
    EXPECT_DOUBLE_EQ(d.field(u"Vekt"_s).asFloat(), 2.5);
    EXPECT_EQ(d.field(u"Varenr"_s).asString(), u"NY-2"_s);

    ASSERT_TRUE(rules::deleteProductWithDetails(*dm));
    EXPECT_EQ(storedDetails(u"NY-2"_s), 0);
    EXPECT_TRUE(p.isEmpty());
}

TEST_P(ProductDetailsTest, AFailedSaveStoresNeitherAndKeepsTheEdits)
{
    addProduct(u"A"_s, u"Vare"_s, 1, 1, 1);
    Table& p = dm->VareRegister;
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"A"_s));
    ASSERT_TRUE(tableops::editRecord(p));
    p.setValue(u"Varenr"_s, u"B"_s);
    p.setValue(u"Tekst"_s, u"Endret"_s);
    // Throwing before the post makes the save fail on purpose; the renamed product must stay in
    // edit with its new text.
    p.beforePost = [](Table&) { throw table::TableError(table::ErrorKind::Database, u"full"_s); };
    script.setFallback(0);
    EXPECT_FALSE(rules::saveProductWithDetails(*dm, u"A"_s));
    EXPECT_TRUE(p.isEditing());
    EXPECT_EQ(p.field(u"Tekst"_s).asString(), u"Endret"_s);
    EXPECT_EQ(storedDetails(u"B"_s), 0);

    settings().writeString(u"Bekreft_Slett"_s, u"Ja"_s);
    p.beforePost = nullptr;
    ASSERT_TRUE(tableops::cancelRecord(p));
    script.no(); // the delete question: the product and its record stay
    EXPECT_FALSE(rules::deleteProductWithDetails(*dm));
    EXPECT_FALSE(p.isEmpty());
}

TAV_TRADE_STORES(ProductDetailsTest);

} // namespace
} // namespace tav::test
