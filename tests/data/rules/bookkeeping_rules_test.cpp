/*
 * Exercises the bookkeeping rules on real tables in the stores the suite is instantiated for. A
 * test fills accounts, postings and companies through dm, calls a rule or lets the saving of a
 * record trigger one, and reads the outcome back from the fields. Several rules work on the
 * current row, so the position left by a helper or an earlier call is part of their input. The
 * settings and the last entry live outside the tables and are set before the append that reads
 * them. Messages to the user go to script, which records them for checking.
 */
#include "data/rules/accountsdistribution.h"
#include "data/rules/accountsums.h"
#include "data/rules/bookkeepingrules.h"
#include "data/rules/companyrules.h"
#include "data/rules/lastentry.h"
#include "data/table/connection.h"
#include "data/table/tableerror.h"
#include "trade_fixture.h"

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// The lookup helpers move the current row of KontoTable. A call of SummerKonto after balance() or
// share() therefore sums the account that was just looked up.
class BookkeepingTest : public TradeTest
{
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so without this check the
        // tables would be opened for a store that is not there.
        if (IsSkipped())
            return;
        // Both ends belong to the period: a posting dated 31.12.2010 falls outside, one dated
        // 01.01.2011 inside.
        appState().periodFilter = u"DATO<='31.12.2011' AND DATO>='01.01.2011'"_s;
        open({&TDataFiler::KontoTable, &TDataFiler::PosteringTable, &TDataFiler::FirmaTable});
    }
    void addAccount(double number, bool current = false)
    {
        add(dm->KontoTable, [&](Table& t) {
            // Checked before the field is overwritten below, so every account added here also
            // proves that a new account starts as no current account.
            EXPECT_FALSE(t.field(u"KONTOLIKVI"_s).asBoolean());
            t.setValue(u"KONTONR"_s, number);
            t.setValue(u"KONTOLIKVI"_s, current);
        });
    }
    // The amount leaves the account in out and enters the one in in, so the sums subtract it from
    // the first and add it to the second. Without shares, all the department fields are written as
    // 0.
    void addPosting(double amount, double out, double in, const QDateTime& date, double vat = 0,
                    rules::Distribution shares = {})
    {
        add(dm->PosteringTable, [&](Table& t) {
            t.setValue(u"DATO"_s, date);
            t.setValue(u"POSTSUM"_s, amount);
            t.setValue(u"KONTOUT"_s, out);
            t.setValue(u"KONTOINN"_s, in);
            t.setValue(u"MVAPROSENT"_s, vat);
            // The fields count from 1 and the array from 0: shares[0] goes to FORDELING1 and
            // shares[7] to FORDELING8.
            for (size_t i = 0; i < shares.size(); ++i)
                t.setValue(u"FORDELING"_s + QString::number(i + 1), shares[i]);
        });
    }
    bool gotoAccount(double number) { return dm->KontoTable.locate({u"KONTONR"_s}, {number}); }
    double balance(double number)
    {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // A missing account fails the test, but the line below still reads whatever row is
        // current.
        EXPECT_TRUE(gotoAccount(number));
        return dm->KontoTable.field(u"KONTOSUM"_s).asFloat();
    }
    double share(double number, int department)
    {
        EXPECT_TRUE(gotoAccount(number));
        return dm->KontoTable.field(u"FORDELING"_s + QString::number(department)).asFloat();
    }
    static QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
};

// Sums all accounts over four postings, then one account alone, and compares both with balances
// worked out by hand.
TEST_P(BookkeepingTest, AccountSumsOfThePeriod)
{
    for (double n : {1210.0, 3010.0, 1920.0, 1500.0})
        addAccount(n);
    addPosting(1000, 3010, 1210, day(2011, 3, 1), 25, {600, 400, 0, 0, 0, 0, 0, 0});
    addPosting(400, 1210, 1920, day(2011, 4, 1), 25, {100, 0, 0, 0, 0, 0, 0, 300});
    addPosting(777, 1210, 1500, day(2010, 12, 31)); // another year
    addPosting(50, 1500, 1500, day(2011, 5, 1));    // both sides

    ASSERT_TRUE(rules::SummerAlleKontoer(*dm));
    EXPECT_EQ(dm->KontoTable.currentRow(), 0) << "back on the first account";
    // 1210 receives 1000 and gives 400, which leaves 600. VAT of 25 % is not counted, as the
    // account is no current account.
    EXPECT_DOUBLE_EQ(balance(1210), 600);
    EXPECT_DOUBLE_EQ(balance(3010), -1000);
    EXPECT_DOUBLE_EQ(balance(1920), 400);
    // The 777 is dated outside the period, and the 50 is both added and subtracted because the
    // account stands on both sides.
    EXPECT_DOUBLE_EQ(balance(1500), 0);
    // Departments follow the same signs as the balance: 600 in less 100 out gives 500 for the
    // first, and 0 in less 300 out gives -300 for the eighth.
    EXPECT_DOUBLE_EQ(share(1210, 1), 500);
    EXPECT_DOUBLE_EQ(share(1210, 2), 400);
    EXPECT_DOUBLE_EQ(share(1210, 8), -300);
    EXPECT_DOUBLE_EQ(share(3010, 1), -600);
    EXPECT_TRUE(dm->PosteringTable.isFiltered()) << "postings stay filtered by the period";
    EXPECT_EQ(dm->PosteringTable.filter(), appState().periodFilter);

    // The current account counts VAT on its balance, not on its department balances; one account alone
    // gives what the sum of all gave.
    ASSERT_TRUE(gotoAccount(1920));
    dm->KontoTable.edit();
    dm->KontoTable.setValue(u"KONTOLIKVI"_s, true);
    ASSERT_TRUE(dm->KontoTable.post());
    ASSERT_TRUE(rules::SummerKonto(*dm));
    // The posting of 400 with 25 % VAT now counts as 400 * 1.25 = 500, while the departments below
    // keep their plain 100 and 300.
    EXPECT_DOUBLE_EQ(dm->KontoTable.field(u"KONTOSUM"_s).asFloat(), 500);
    EXPECT_DOUBLE_EQ(share(1920, 1), 100);
    EXPECT_DOUBLE_EQ(share(1920, 8), 300);
    ASSERT_TRUE(rules::SummerAlleKontoer(*dm));
    EXPECT_DOUBLE_EQ(balance(1920), 500);
    EXPECT_DOUBLE_EQ(balance(1210), 600);

    // Balances hold until the next sum: a new posting does not change them.
    addPosting(100, 3010, 1210, day(2011, 6, 1));
    EXPECT_DOUBLE_EQ(balance(1210), 600);
    ASSERT_TRUE(gotoAccount(1210));
    ASSERT_TRUE(rules::SummerKonto(*dm));
    // The earlier 600 plus the new 100. The account had to be made current first, since
    // SummerKonto sums only that one.
    EXPECT_DOUBLE_EQ(balance(1210), 700);
}

// Each balance is what adding the period's postings one by one in the view's order gives, to the last
// bit: values where another order of adding gives another result.
TEST_P(BookkeepingTest, AccountSumsAreExactlyTheWalksSums)
{
    addAccount(1000, true);
    addAccount(2000);
    // Doubles near 1e16 lie 2 apart, so a 0.1 added to 1e16 is lost: 1e16 + 0.1 - 1e16 gives 0,
    // but 1e16 - 1e16 + 0.1 gives 0.1. Any regrouping of the sum can therefore show in the result.
    const double values[] = {1e16, 0.1, -1e16, 0.1, 0.7, -0.3, 3e15};
    // Fourteen postings run through the values twice on successive days. The remainders by 3 and 2
    // mix the sides: posting 0 has account 1000 on both, posting 1 has 2000 on both, posting 2
    // goes from 2000 to 1000. VAT falls from 25 to 12, so the factor differs for each.
    for (int i = 0; i < 14; ++i) {
        const double v = values[i % 7];
        addPosting(v, i % 3 == 0 ? 1000 : 2000, i % 2 == 0 ? 1000 : 2000, day(2011, 2, 1 + i), 25 - i,
                   {v, -v, v / 3, 0, 0, 0, 0, 0.1});
    }
    ASSERT_TRUE(rules::SummerAlleKontoer(*dm));
    Table& postings = dm->PosteringTable; // left filtered by the period
    for (auto [account, current] : {std::pair{1000.0, true}, {2000.0, false}}) {
        double sum = 0;
        double first = 0;
        for (postings.first(); !postings.eof(); postings.next()) {
            const double amount = postings.field(u"POSTSUM"_s).asFloat();
            // The order of the arithmetic matters here too: the factor is formed first and then
            // multiplied by the amount. An equal formula written otherwise, such as amount plus
            // its VAT, may round to another last bit.
            const double value =
                current ? (postings.field(u"MVAPROSENT"_s).asFloat() / 100 + 1) * amount : amount;
            const double share = postings.field(u"FORDELING1"_s).asFloat();
            // The in side is added before the out side is subtracted. For a posting with the
            // account on both sides the two steps need not cancel exactly, so swapping them could
            // change the expected sum.
            if (postings.field(u"KONTOINN"_s).asFloat() == account) {
                sum += value;
                first += share;
            }
            if (postings.field(u"KONTOUT"_s).asFloat() == account) {
                sum -= value;
                first -= share;
            }
        }
        // EXPECT_EQ compares the doubles exactly. EXPECT_DOUBLE_EQ would accept a few units in the
        // last place and hide a changed order of adding.
        EXPECT_EQ(balance(account), sum) << account;
        EXPECT_EQ(share(account, 1), first) << account;
        // The lookups above left this account current, so the single sum is held to the same bits
        // as the sum of all.
        ASSERT_TRUE(rules::SummerKonto(*dm));
        EXPECT_EQ(dm->KontoTable.field(u"KONTOSUM"_s).asFloat(), sum) << account;
    }
}

// The accounts are saved together: when one save fails, no account keeps a sum of the failed run.
TEST_P(BookkeepingTest, AFailedAccountSaveStoresNoAccount)
{
    for (double n : {1210.0, 3010.0, 1920.0})
        addAccount(n);
    addPosting(1000, 3010, 1210, day(2011, 3, 1));
    int saves = 0;
    // The first account passes and the second throws, so the failure strikes when one sum has
    // already been saved and has to be undone.
    dm->KontoTable.beforePost = [&saves](Table&) {
        if (++saves == 2)
            throw table::TableError(table::ErrorKind::Database, u"full"_s);
    };
    script.setFallback(0);
    EXPECT_FALSE(rules::SummerAlleKontoer(*dm));
    // The hook refers to the local counter, which ends with this test while the table lives on, so
    // it must be taken off.
    dm->KontoTable.beforePost = nullptr;
    EXPECT_FALSE(dm->KontoTable.isEditing());
    EXPECT_EQ(balance(1210), 0);
    EXPECT_EQ(balance(3010), 0);
    // What the database holds, not only what the view shows.
    dm->KontoTable.refresh();
    EXPECT_EQ(balance(1210), 0);

    // The same postings sum normally afterwards, so the failed run left neither an open edit nor
    // an open transaction in the way.
    ASSERT_TRUE(rules::SummerAlleKontoer(*dm));
    EXPECT_EQ(balance(1210), 1000);
    EXPECT_EQ(balance(3010), -1000);
}

// Another user saves an account while the sums are being saved (on a server both work at once): the
// account the sums read before that save fails them all, the user is told, and no account keeps a sum.
TEST_P(BookkeepingTest, AnAccountChangedElsewhereDuringTheSavesStoresNoAccount)
{
    if (GetParam() != Backend::Postgres)
        GTEST_SKIP() << "SQLite lets no other program write while the saves' transaction is open";
    for (double n : {1210.0, 3010.0, 1920.0})
        addAccount(n);
    addPosting(1000, 3010, 1210, day(2011, 3, 1));
    // A second set of tables on the same store plays the other user, with its own view of the
    // accounts.
    TDataFiler& theirs = second();
    open(theirs, {&TDataFiler::KontoTable});
    int saves = 0;
    dm->KontoTable.afterPost = [&](Table&) {
        // Only the first save lets the other user in. By then the run has read all the accounts,
        // but has not yet saved 1920.
        if (++saves != 1)
            return;
        ASSERT_TRUE(theirs.KontoTable.locate({u"KONTONR"_s}, {1920.0}));
        theirs.KontoTable.edit();
        theirs.KontoTable.setValue(u"KONTOSUM"_s, 55.0);
        ASSERT_TRUE(theirs.KontoTable.post());
    };
    script.setFallback(0);
    EXPECT_FALSE(rules::SummerAlleKontoer(*dm));
    dm->KontoTable.afterPost = nullptr;
    ASSERT_EQ(script.asked().size(), 1);
    const QString told = script.asked().front().texts.join(u' ');
    EXPECT_TRUE(told.contains(u"endret av en annen bruker"_s)) << told.toStdString();
    EXPECT_FALSE(dm->KontoTable.isEditing());
    // Reads the stored rows again, as the other user's save went through another set of tables.
    dm->KontoTable.refresh();
    EXPECT_EQ(balance(1210), 0);
    EXPECT_EQ(balance(3010), 0);
    // The other user's 55 survives: the failed run neither wrote over it nor took it back along
    // with its own saves.
    EXPECT_EQ(balance(1920), 55);
}

// The server refuses the sums (here a column gone from the stored table): the user is told, not left
// with a chart that silently was not summed.
TEST_P(BookkeepingTest, SumsTheServerRefusesAreToldAndStoreNoAccount)
{
    if (GetParam() != Backend::Postgres)
        GTEST_SKIP() << "only the server adds the postings itself";
    addAccount(1210);
    addAccount(3010);
    addPosting(1000, 3010, 1210, day(2011, 3, 1));
    table::Connection& conn = dm->PosteringTable.connection();
    // The column disappears behind a table that is already open, so the error arises while the
    // rule sums and not when the table is opened.
    conn.run(u"ALTER TABLE %1 DROP COLUMN \"POSTSUM\""_s.arg(
        conn.qualified(conn.storedTableName(dm->PosteringTable.tableName()))));
    script.setFallback(0);
    EXPECT_FALSE(rules::SummerAlleKontoer(*dm));
    EXPECT_FALSE(script.asked().isEmpty());
    EXPECT_EQ(balance(1210), 0);
}

// An account without postings is a success with balance 0, not a failure, whether it is summed
// alone or with the others. The account just added is current, which SummerKonto relies on.
TEST_P(BookkeepingTest, AccountSumWithoutPostingsIsZero)
{
    addAccount(1920);
    ASSERT_TRUE(rules::SummerKonto(*dm));
    EXPECT_DOUBLE_EQ(balance(1920), 0);
    ASSERT_TRUE(rules::SummerAlleKontoer(*dm));
    EXPECT_DOUBLE_EQ(balance(1920), 0);
}

// ProsentFordeling reads the shares as percentages of the amount and replaces them with amounts;
// SummerFordeling goes the other way and sets the amount to the sum of the shares.
TEST_P(BookkeepingTest, DistributionHelpersOnlyWhileAPostingIsEdited)
{
    Table& t = dm->PosteringTable;
    addPosting(2000, 0, 0, day(2011, 1, 1), 0, {50, 30, 20, 0, 0, 0, 0, 0});
    rules::ProsentFordeling(*dm); // browsing: nothing
    EXPECT_DOUBLE_EQ(t.field(u"FORDELING1"_s).asFloat(), 50);
    t.edit();
    rules::ProsentFordeling(*dm);
    // 50 % of 2000 is 1000, and the 30 and 20 below become 600 and 400 in the same way.
    EXPECT_DOUBLE_EQ(t.field(u"FORDELING1"_s).asFloat(), 1000);
    EXPECT_DOUBLE_EQ(t.field(u"FORDELING2"_s).asFloat(), 600);
    EXPECT_DOUBLE_EQ(t.field(u"FORDELING3"_s).asFloat(), 400);
    for (int i = 4; i <= 8; ++i)
        EXPECT_DOUBLE_EQ(t.field(u"FORDELING"_s + QString::number(i)).asFloat(), 0);
    EXPECT_DOUBLE_EQ(t.field(u"POSTSUM"_s).asFloat(), 2000);
    // A deliberately wrong amount, so that the 2000 found afterwards can only come from adding
    // 1000, 600 and 400.
    t.setValue(u"POSTSUM"_s, 1.0);
    rules::SummerFordeling(*dm);
    EXPECT_DOUBLE_EQ(t.field(u"POSTSUM"_s).asFloat(), 2000);
    ASSERT_TRUE(t.post());
}

// Follows the defaults of new postings and the number in REGNR through saving, cancelling and
// reopening. The steps build on each other: every expected number depends on the postings stored
// before it.
TEST_P(BookkeepingTest, NewPostingDefaultsAndNumbers)
{
    settings().writeFloat(u"Satser_MVA"_s, 25);
    rules::lastEntry().project = 12;
    rules::lastEntry().equipment = 4;
    Table& t = dm->PosteringTable;
    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.state(), table::TableState::Edit) << "saved at once";
    EXPECT_DOUBLE_EQ(t.field(u"REGNR"_s).asFloat(), 1);
    EXPECT_EQ(t.field(u"DATO"_s).asDateTime(), todayAtMidnight());
    EXPECT_DOUBLE_EQ(t.field(u"MVAPROSENT"_s).asFloat(), 25);
    // No posting has been saved yet, so there is no in account to repeat; after the save below the
    // next posting starts with 1210.
    EXPECT_DOUBLE_EQ(t.field(u"KONTOINN"_s).asFloat(), 0);
    EXPECT_DOUBLE_EQ(t.field(u"PROSJEKTNR"_s).asFloat(), 12);
    EXPECT_DOUBLE_EQ(t.field(u"UTSTYRNR"_s).asFloat(), 4);
    t.setValue(u"KONTOINN"_s, 1210.0);
    t.setValue(u"KONTOUT"_s, 3010.0);
    t.setValue(u"POSTTYPE"_s, 2.0);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(settings().readString(u"Konto_Sistekontoinn"_s), u"1210"_s);
    EXPECT_EQ(settings().readString(u"Konto_Sistekontout"_s), u"3010"_s);
    EXPECT_EQ(rules::lastEntry().type, 2) << "the next hours entry takes the posting's type";

    // Saved at once, a cancelled posting keeps its number and the next takes the following one.
    ASSERT_TRUE(t.append());
    EXPECT_DOUBLE_EQ(t.field(u"REGNR"_s).asFloat(), 2);
    EXPECT_DOUBLE_EQ(t.field(u"KONTOINN"_s).asFloat(), 1210);
    ASSERT_TRUE(t.cancel());
    ASSERT_TRUE(t.append());
    EXPECT_DOUBLE_EQ(t.field(u"REGNR"_s).asFloat(), 3);
    ASSERT_TRUE(t.post());

    // Not saved at once, a cancelled posting gives its number back.
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    ASSERT_TRUE(t.append());
    EXPECT_DOUBLE_EQ(t.field(u"REGNR"_s).asFloat(), 4);
    ASSERT_TRUE(t.cancel());
    ASSERT_TRUE(t.append());
    EXPECT_DOUBLE_EQ(t.field(u"REGNR"_s).asFloat(), 4);
    ASSERT_TRUE(t.post());
    // The four are numbers 1 to 4. Number 2 is the cancelled posting that was already saved; the
    // cancelled one under number 4 left no record.
    EXPECT_EQ(t.recordCount(), 4);

    // Reopened, the counter follows the highest number again; several postings may share one.
    t.last();
    t.edit();
    t.setValue(u"REGNR"_s, 9.0);
    ASSERT_TRUE(t.post());
    // Two postings now carry 9. The next number is one above the highest, 10, and does not depend
    // on how many postings there are.
    add(t, [](Table& r) { r.setValue(u"REGNR"_s, 9.0); });
    ASSERT_TRUE(tableops::reopenTable(t));
    ASSERT_TRUE(t.append());
    EXPECT_DOUBLE_EQ(t.field(u"REGNR"_s).asFloat(), 10);
    ASSERT_TRUE(t.cancel());
}

// Two sets of tables on one store stand for two PCs. A number may be shared when the user chose
// it, but a number taken by chance must be replaced and reported.
TEST_P(BookkeepingTest, TwoPcsNumberingVouchersAtOnceNeverShareANumberUnasked)
{
    TDataFiler& other = second();
    open(other, {&TDataFiler::PosteringTable, &TDataFiler::FirmaTable});
    Table& mine = dm->PosteringTable;
    Table& theirs = other.PosteringTable;
    const auto number = [](const Table& t) { return t.field(u"REGNR"_s).asFloat(); };

    // Saved at once: each new posting reads the highest number when it is numbered, also one the other
    // PC stored after this one opened the table.
    ASSERT_TRUE(mine.append());
    EXPECT_DOUBLE_EQ(number(mine), 1);
    ASSERT_TRUE(mine.post());
    ASSERT_TRUE(theirs.append());
    EXPECT_DOUBLE_EQ(number(theirs), 2);
    ASSERT_TRUE(theirs.post());

    // Not saved at once: both start on 3; the later save finds it taken, takes 4 and says so.
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    ASSERT_TRUE(mine.append());
    ASSERT_TRUE(theirs.append());
    EXPECT_DOUBLE_EQ(number(mine), 3);
    EXPECT_DOUBLE_EQ(number(theirs), 3);
    ASSERT_TRUE(theirs.post());
    EXPECT_TRUE(script.asked().isEmpty());
    // The answer is queued before the save, because the message about the changed number appears
    // inside post().
    script.ok();
    ASSERT_TRUE(mine.post());
    EXPECT_DOUBLE_EQ(number(mine), 4);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().texts.mid(0, 2),
              QStringList({u"Bilagsnummer 3 ble tatt av en annen bruker mens posteringen ble skrevet."_s,
                           u"Posteringen er lagret med bilagsnummer 4."_s}));

    // "-" shares the previous voucher's number on purpose, and "#" chooses one: both are kept.
    ASSERT_TRUE(mine.append());
    EXPECT_DOUBLE_EQ(number(mine), 5);
    // The posting was numbered 5 and takes over 4, the number of the posting saved just before.
    // That 4 is in use already, yet the save keeps it and asks nothing.
    EXPECT_TRUE(rules::usePreviousPostingNumber(mine));
    EXPECT_DOUBLE_EQ(number(mine), 4);
    ASSERT_TRUE(mine.post());
    // The choice holds for one posting only: the next append takes 2 although it is in use, and
    // the one after that goes back to the highest number, 4, plus 1.
    rules::setNextPostingNumber(mine, 2);
    ASSERT_TRUE(mine.append());
    EXPECT_DOUBLE_EQ(number(mine), 2);
    ASSERT_TRUE(mine.post());
    ASSERT_TRUE(mine.append());
    EXPECT_DOUBLE_EQ(number(mine), 5) << "after the chosen one, the highest + 1 again";
    ASSERT_TRUE(mine.cancel());
    EXPECT_FALSE(rules::usePreviousPostingNumber(mine)) << "only while a posting is edited";
    // Still the one message from the collision on 3, so neither of the shared numbers caused
    // another.
    EXPECT_EQ(script.asked().size(), 1);
    // The two with 4 are the renumbered posting and the one that shared its number; the two with 2
    // are the other PC's posting and the one given that number by choice.
    EXPECT_EQ(mine.storedCount(u"REGNR=4"_s), 2);
    EXPECT_EQ(mine.storedCount(u"REGNR=2"_s), 2);
}

TEST_P(BookkeepingTest, RememberedInAccountSurvivesARestart)
{
    const QString program = home.file(u"tavlorinken"_s);
    settings().startUp({}, program);
    add(dm->PosteringTable, [](Table& r) { r.setValue(u"KONTOINN"_s, 1210.0); });
    // The values must reach the file before reset() drops those in memory; the 1210 expected below
    // can then only come from what was written.
    ASSERT_TRUE(settings().flush());
    settings().reset();
    settings().startUp({}, program);
    ASSERT_TRUE(dm->PosteringTable.append());
    EXPECT_DOUBLE_EQ(dm->PosteringTable.field(u"KONTOINN"_s).asFloat(), 1210);
    ASSERT_TRUE(dm->PosteringTable.post());
}

// Saving a posting fills in the accounts of its company, but only when that company is the current
// one, and only an account that is still 0.
TEST_P(BookkeepingTest, OnlyThePostingsOwnCompanyLearnsItsAccounts)
{
    Table& companies = dm->FirmaTable;
    rules::importNextCompany();
    add(companies, [](Table& r) {
        r.setValue(u"Navn"_s, u"Anna AS"_s);
        r.setValue(u"Nr"_s, 1);
    });
    rules::importNextCompany();
    add(companies, [](Table& r) {
        r.setValue(u"Navn"_s, u"Berit AS"_s);
        r.setValue(u"Nr"_s, 2);
        r.setValue(u"KontoUt"_s, 3000);
    });
    // Company 2 is made current while the posting below belongs to company 1, so neither of them
    // may learn anything from it.
    ASSERT_TRUE(companies.locate({u"Nr"_s}, {2}));
    add(dm->PosteringTable, [](Table& r) {
        r.setValue(u"NR"_s, 1.0);
        r.setValue(u"KONTOINN"_s, 1500.0);
        r.setValue(u"KONTOUT"_s, 3010.0);
    });
    EXPECT_EQ(companies.field(u"KontoInn"_s).asInteger(), 0) << "another company was current";
    EXPECT_EQ(companies.field(u"KontoUt"_s).asInteger(), 3000);

    add(dm->PosteringTable, [](Table& r) {
        r.setValue(u"NR"_s, 2.0);
        r.setValue(u"KONTOINN"_s, 1500.0);
        r.setValue(u"KONTOUT"_s, 3010.0);
    });
    // The rule saved the company itself and did not leave it in edit.
    EXPECT_EQ(companies.state(), table::TableState::Browse);
    EXPECT_EQ(companies.field(u"KontoInn"_s).asInteger(), 1500);
    EXPECT_EQ(companies.field(u"KontoUt"_s).asInteger(), 3000) << "a set account stays";
    ASSERT_TRUE(companies.locate({u"Nr"_s}, {1}));
    EXPECT_EQ(companies.field(u"KontoInn"_s).asInteger(), 0);
}

// The payment is a new posting that copies customer, amount and invoice number. Its money enters
// the bank account from the settings, 1920, and leaves the account the invoice went into, 1500.
TEST_P(BookkeepingTest, PaymentRegistrationAddsThePaymentOfAnInvoicePosting)
{
    settings().writeFloat(u"PosteringKontoBank"_s, 1920);
    Table& t = dm->PosteringTable;
    add(t, [](Table& r) {
        r.setValue(u"NR"_s, 8.0);
        r.setValue(u"NAVN"_s, u"Kunde AS"_s);
        r.setValue(u"POSTSUM"_s, 5000.0);
        r.setValue(u"KONTOINN"_s, 1500.0);
        r.setValue(u"KONTOUT"_s, 3010.0);
        r.setValue(u"FAKTURANR"_s, 1041.0);
    });
    ASSERT_TRUE(rules::BetalFaktura(*dm));
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.state(), table::TableState::Browse);
    // The payment is now the current posting, which is why the second call below is tried on the
    // payment and not on the invoice.
    EXPECT_DOUBLE_EQ(t.field(u"REGNR"_s).asFloat(), 2);
    EXPECT_DOUBLE_EQ(t.field(u"POSTSUM"_s).asFloat(), 5000);
    EXPECT_DOUBLE_EQ(t.field(u"KONTOINN"_s).asFloat(), 1920);
    EXPECT_DOUBLE_EQ(t.field(u"KONTOUT"_s).asFloat(), 1500);
    EXPECT_DOUBLE_EQ(t.field(u"POSTTYPE"_s).asFloat(), 5);
    EXPECT_DOUBLE_EQ(t.field(u"NR"_s).asFloat(), 8);
    EXPECT_EQ(t.field(u"NAVN"_s).asString(), u"Kunde AS"_s);
    EXPECT_DOUBLE_EQ(t.field(u"FAKTURANR"_s).asFloat(), 1041);

    // The payment itself (type 5) and postings of any other type are not paid again.
    EXPECT_FALSE(rules::BetalFaktura(*dm));
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_P(BookkeepingTest, NewAccountIsNoCurrentAccount)
{
    Table& t = dm->KontoTable;
    ASSERT_TRUE(t.append());
    EXPECT_FALSE(t.field(u"KONTOLIKVI"_s).asBoolean());
    // The field must hold a stored false; an empty field could read as false as well, but its
    // value would not be valid.
    EXPECT_TRUE(t.field(u"KONTOLIKVI"_s).value().isValid());
    ASSERT_TRUE(t.cancel());
}

// Tests written with TEST_P run only once their suite is instantiated. The store they get is the
// one GetParam() returns above.
TAV_TRADE_STORES(BookkeepingTest);

} // namespace
