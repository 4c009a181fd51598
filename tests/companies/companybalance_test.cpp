/*
 * Checks how postings become a company's balance and turnover, and how company names become folder
 * names. Postings are added for the company in question, SaldoFirma or OppdaterSaldoliste
 * recalculates, and the stored Saldo and Omsetning are read back from the company record. The
 * folder part checks the cleaned name first, then the folders made from it under the customer,
 * supplier and sync roots.
 */
#include "companyfixture.h"
#include "data/rules/bookkeepingrules.h"
#include "data/rules/companybalance.h"
#include "data/rules/companyfolder.h"
#include "support/progressrecorder.h"

#include <QDir>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class CompanyBalanceTest : public CompanyTest
{
protected:
    // Both read the record FirmaTable stands on, so gotoCompany must have found the right company
    // first.
    double saldo() const { return dm->FirmaTable.field(u"Saldo"_s).asFloat(); }
    double omsetning() const { return dm->FirmaTable.field(u"Omsetning"_s).asFloat(); }
};

TEST(CompanyTotals, PostingTypesCountOnTheirSide)
{
    struct Case
    {
        double type;
        bool invoice;
    } cases[] = {{0, true},  {1, true},  {3, true},  {5, false},
                 {6, false}, {2, false}, {4, false}, {10, false}};
    for (const Case& c : cases)
        EXPECT_EQ(rules::isInvoiceSide(c.type), c.invoice) << c.type;
    rules::CompanyTotals both;
    both.add(1, 1000);
    both.add(2, 300);
    // The flags choose which sides count: the first takes in the 1000 of type 1, the second the
    // 300 of type 2. Together they give 1300, the second alone 300.
    EXPECT_DOUBLE_EQ(both.turnover(true, true), 1300);
    EXPECT_DOUBLE_EQ(both.turnover(false, true), 300);
    // An empty number must still give a valid condition, hence NR=0; a number of 14 digits is cut
    // to its first 12.
    EXPECT_EQ(rules::companyPostingsFilter(QString()), u"NR=0"_s);
    EXPECT_EQ(rules::companyPostingsFilter(u"12345678901234"_s), u"NR=123456789012"_s);
}

TEST_P(CompanyBalanceTest, AnInvoicePaidThroughThePaymentRegistrationLeavesNothing)
{
    seed(12001, true, false, u"Anna AS"_s);
    seed(12002, true, false, u"Berit AS"_s);
    ASSERT_TRUE(gotoCompany(12002));
    addPosting(12002, 1000, 1);
    addPosting(12002, 400, 6);
    ASSERT_TRUE(rules::SaldoFirma(*dm));
    // Type 1 adds and type 6 subtracts, 1000 - 400 = 600, while turnover counts the invoice alone
    // and stays at 1000.
    EXPECT_DOUBLE_EQ(saldo(), 600);
    EXPECT_DOUBLE_EQ(omsetning(), 1000);
    EXPECT_EQ(dm->PosteringTable.filter(), u"NR=12002"_s);

    ASSERT_TRUE(gotoCompany(12001));
    addPosting(12001, 5000, 0);
    ASSERT_TRUE(rules::SaldoFirma(*dm));
    EXPECT_DOUBLE_EQ(saldo(), 5000) << "an unpaid type-0 invoice";
    EXPECT_DOUBLE_EQ(omsetning(), 5000);

    settings().writeFloat(u"PosteringKontoBank"_s, 1920);
    // BetalFaktura works from the posting the table stands on, so the unpaid invoice is looked up
    // first.
    ASSERT_TRUE(dm->PosteringTable.locate({u"POSTTYPE"_s}, {0.0}));
    ASSERT_TRUE(rules::BetalFaktura(*dm));
    ASSERT_TRUE(rules::SaldoFirma(*dm));
    EXPECT_DOUBLE_EQ(saldo(), 0) << "its registered (type 5) payment";
    EXPECT_DOUBLE_EQ(omsetning(), 5000);
}

TEST_P(CompanyBalanceTest, TheBalanceListReachesEveryCompanyOfASelectionOnSaldo)
{
    for (int n = 12001; n <= 12005; ++n)
        seed(n, true, false);
    for (int n = 12001; n <= 12005; ++n) {
        ASSERT_TRUE(gotoCompany(n));
        dm->FirmaTable.edit();
        // Each company starts below zero and ends above it, so it leaves the selection "Saldo < 0"
        // the moment it is updated. A loop that simply steps on through the shrinking selection
        // would pass over some of them.
        dm->FirmaTable.setValue(u"Saldo"_s, -1.0);
        dm->FirmaTable.post();
        addPosting(n, 100.0 * n, 1);
    }
    ASSERT_TRUE(gotoCompany(12003));
    ASSERT_TRUE(tableops::filterTable(dm->FirmaTable, u"Saldo < 0"_s));
    ProgressRecorder recorded;
    ASSERT_TRUE(rules::OppdaterSaldoliste(*dm));
    const QStringList shown = recorded.window(u"Oppdaterer saldoliste ....."_s);
    EXPECT_EQ(shown.filter(u"label "_s).size(), 5);
    EXPECT_EQ(shown.last(), u"end"_s);
    EXPECT_EQ(shown.at(shown.size() - 2), u"value 100"_s);
    EXPECT_TRUE(dm->FirmaTable.isEmpty()) << "none has a negative balance now";
    // The updated companies no longer match the filter, so it must come off before 12004 can be
    // found.
    dm->FirmaTable.setFiltered(false);
    EXPECT_EQ(dm->FirmaTable.storedCount(u"Saldo < 0"_s), 0) << "no company was skipped";
    ASSERT_TRUE(gotoCompany(12004));
    EXPECT_DOUBLE_EQ(saldo(), 1200400);
}

TEST_P(CompanyBalanceTest, CompanyFoldersStayInsideTheirKindsFolder)
{
    EXPECT_EQ(rules::companyFolderName(u"A/S Bygg"_s, 12001), u"A_S Bygg"_s);
    // As a folder name ".." would lead out of the customer folder, so the kind-neutral name with
    // the number is used instead.
    EXPECT_EQ(rules::companyFolderName(u".."_s, 12001), u"Firma 12001"_s);
    EXPECT_EQ(rules::companyFolderName(u" Ærlig \\ Sånn: * ?."_s, 7), u"Ærlig _ Sånn_ _ _"_s);
    EXPECT_EQ(rules::companyFolderName(u"Linje\nskift"_s, 1), u"Linje_skift"_s);

    const QString kunder = settings().folder(u"data\\kunder"_s);
    const QString path = rules::createCompanyFolder(u"A/S Bygg"_s, 12001, false);
    EXPECT_EQ(path, kunder + u"A_S Bygg/"_s);
    EXPECT_TRUE(QDir(path).exists());
    const QString dots = rules::createCompanyFolder(u".."_s, 20001, true);
    EXPECT_EQ(dots, settings().folder(u"data\\leverandorer"_s) + u"Firma 20001/"_s);

    // The sync folder takes its name from the last part of the given path. "/" has no such part
    // and gives an empty result.
    const QString sync = rules::companySyncFolder(path, 12001);
    EXPECT_EQ(sync, settings().folder(u"sync"_s) + u"A_S Bygg/"_s);
    EXPECT_TRUE(QDir(sync).exists());
    EXPECT_TRUE(rules::companySyncFolder(u"/"_s, 1).isEmpty());
    EXPECT_TRUE(rules::companySyncFolder(u"/home/x/.."_s, 1).isEmpty() ||
                !rules::companySyncFolder(u"/home/x/.."_s, 1).contains(u".."_s));
}

TAV_COMPANY_STORES(CompanyBalanceTest);

} // namespace
