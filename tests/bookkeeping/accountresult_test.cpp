/*
 * Checks the arithmetic behind the account windows without opening one: the balance of one account
 * between two days, the parsing of a start balance, and the result of an account range split by
 * department. The tests write postings through the fixture, put a filter on the shared posting
 * table and compare the returned figures. The balance must look past that filter, whereas the
 * result must respect it.
 */
#include "bookkeepingfixture.h"

#include "bookkeeping/accountresult.h"

using namespace tav;
using namespace tav::test;

namespace {

class AccountResultTest : public BookkeepingWindowTest
{
protected:
    // Edits the current record, so it must come straight after the addPosting whose amount it
    // splits.
    void setShares(double first, double second)
    {
        table::Table& p = dm->PosteringTable;
        p.edit();
        p.setValue(u"FORDELING1"_s, first);
        p.setValue(u"FORDELING2"_s, second);
        ASSERT_TRUE(p.post());
    }
};

TEST_P(AccountResultTest, BalanceOfOneAccountBetweenTwoDaysWhateverTheFilter)
{
    addPosting({QDate(2011, 2, 1), 5, QString(), 3010, 1920, 500, u"inn"_s});
    addPosting({QDate(2011, 12, 31), 6, QString(), 1920, 2010, 200, u"ut"_s});
    addPosting({QDate(2010, 12, 31), 5, QString(), 3010, 1920, 300, u"fjor"_s});
    addPosting({QDate(2011, 3, 1), 5, QString(), 3010, 1210, 900, u"annen"_s});
    ASSERT_TRUE(tableops::filterTable(dm->PosteringTable, u"NR=5"_s)) << "a filter left on the list";
    // 100 + 500 in - 200 out = 400. The 200 belongs to company 6, which the filter hides; the 300
    // falls a day before the period and the 900 does not touch 1920.
    const auto b =
        bookkeeping::accountBalance(dm->PosteringTable, 1920, QDate(2011, 1, 1), QDate(2011, 12, 31), 100);
    EXPECT_EQ(b.in, 500);
    EXPECT_EQ(b.out, 200);
    EXPECT_EQ(b.balance, 400);
    EXPECT_EQ(dm->PosteringTable.recordCount(), 3) << "the list's filter stays";
}

TEST(StartBalance, CommaPointEmptyAndText)
{
    double v = -1;
    EXPECT_TRUE(bookkeeping::parseStartBalance(u"100,5"_s, &v));
    EXPECT_EQ(v, 100.5);
    EXPECT_TRUE(bookkeeping::parseStartBalance(u"-2.25"_s, &v));
    EXPECT_EQ(v, -2.25);
    EXPECT_TRUE(bookkeeping::parseStartBalance(u" "_s, &v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(bookkeeping::parseStartBalance(u"hundre"_s, &v));
    EXPECT_EQ(v, 0) << "a refused text leaves the value";
}

TEST_P(AccountResultTest, ResultByDepartmentOverTheListsFilterAndItsCopy)
{
    EXPECT_EQ(bookkeeping::resultCopyLines({}), QStringList(9, u"0,00"_s));
    addPosting({QDate(2011, 2, 1), 1, QString(), 1210, 3010, 1000, u"salg"_s});
    setShares(600, 400);
    addPosting({QDate(2011, 2, 2), 1, QString(), 3500, 1920, 200, u"retur"_s});
    setShares(200, 0);
    addPosting({QDate(2011, 2, 3), 2, QString(), 1210, 3010, 5000, u"utenfor filteret"_s});
    ASSERT_TRUE(tableops::filterTable(dm->PosteringTable, u"NR=1"_s));
    // Amounts out of accounts 3000-3999 add and amounts into them subtract: the first department
    // gets 600 - 200, and the total at index 8 is 1000 - 200.
    const auto r = bookkeeping::accountResult(dm->PosteringTable, 3000, 3999);
    EXPECT_EQ(r.sums[0], 400);
    EXPECT_EQ(r.sums[1], 400);
    EXPECT_EQ(r.sums[8], 800);
    EXPECT_EQ(r.percentages[0], 50);
    EXPECT_EQ(r.percentages[1], 50);
    EXPECT_EQ(r.percentages[8], 100);
    QStringList lines{u"400,00"_s, u"400,00"_s};
    for (int i = 0; i < 6; ++i)
        lines << u"0,00"_s;
    lines << u"800,00"_s;
    EXPECT_EQ(bookkeeping::resultCopyLines(r), lines);
}

TEST_P(AccountResultTest, ResultWithATotalOfZeroHasNoPercentages)
{
    addPosting({QDate(2011, 2, 1), 1, QString(), 3010, 3020, 100, u"flytting"_s});
    setShares(100, 0);
    // Both accounts lie in the range, so 100 - 100 leaves no total to divide by.
    const auto r = bookkeeping::accountResult(dm->PosteringTable, 3000, 3999);
    EXPECT_EQ(r.sums[8], 0);
    EXPECT_EQ(r.percentages, (std::array<double, 9>{}));
}

TAV_BOOKKEEPING_STORES(AccountResultTest);

} // namespace
