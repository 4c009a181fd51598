/*
 * Checks which number a company gets when it is added, saved, renumbered or deleted. Tests fill
 * FirmaTable through the fixture's seeding calls, queue the answers to coming questions in
 * `script` or with chooseKind, run the rule or table operation, then read the record left current.
 * Answers must be queued before the call that asks, in the order the questions come. The insert
 * state behind companyInsertState is shared too: a cancelled insert or an announced import changes
 * what the next insert does.
 */
#include "companyfixture.h"
#include "data/rules/companynumbers.h"
#include "data/table/tableerror.h"

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class CompanyNumbersTest : public CompanyTest
{
};

struct Held
{
    int number;
    bool customer;
    bool supplier;
};

struct NumberCase
{
    const char* what;
    std::vector<Held> companies;
    bool newCustomer;
    int expected;
};

TEST_P(CompanyNumbersTest, NewCompaniesTakeTheNextNumberNoCompanyHolds)
{
    // Customers and suppliers count differently. With 12001, 12007 and 20003 held, a customer
    // follows 12007 and gets 12008, while a supplier follows the highest number of either kind and
    // gets 20004. A number already held is passed over: after customer 12001, 12002 belongs to a
    // supplier, so the customer gets 12003. The same stepping takes a customer past 20000, from
    // 19999 to 20001.
    const std::vector<NumberCase> cases = {
        {"empty register, customer", {}, true, 12001},
        {"empty register, supplier", {}, false, 20001},
        {"after the highest customer",
         {{12001, true, false}, {12007, true, false}, {20003, false, true}},
         true,
         12008},
        {"suppliers count every company",
         {{12001, true, false}, {12007, true, false}, {20003, false, true}},
         false,
         20004},
        {"a customer far up moves the suppliers", {{12007, true, false}, {30000, true, false}}, false, 30001},
        {"a supplier holds the next customer number",
         {{12001, true, false}, {12002, false, true}},
         true,
         12003},
        {"customer numbers reaching 20000", {{19999, true, false}, {20000, false, true}}, true, 20001},
        {"a company both kinds counts as a customer", {{12004, true, true}}, true, 12005},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Numbers left from the previous case would count as held and shift the expected one.
        dm->FirmaTable.emptyTable();
        for (const Held& h : c.companies)
            seed(h.number, h.customer, h.supplier);
        EXPECT_EQ(insertNew(c.newCustomer), c.expected);
        Table& t = dm->FirmaTable;
        // insertNew leaves the new company current, so the defaults are read from that record.
        EXPECT_EQ(t.field(u"Kunde"_s).asBoolean(), c.newCustomer);
        EXPECT_EQ(t.field(u"Leverandor"_s).asBoolean(), !c.newCustomer);
        EXPECT_TRUE(t.field(u"Mva"_s).asBoolean());
        for (const QString& off : {u"Avtale"_s, u"Kreditt"_s, u"Fastkunde"_s, u"Utstyr"_s})
            EXPECT_FALSE(t.field(off).asBoolean()) << off.toStdString();
    }
    EXPECT_EQ(script.asked().last().caption, u"Registrer nytt firma"_s);
}

TEST_P(CompanyNumbersTest, NumbersThatContactsOrPostingsStillNameAreNotGivenAgain)
{
    seed(12001, true, false);
    seed(12002, true, false);
    ASSERT_TRUE(gotoCompany(12002));
    addPosting(12002, 100, 1);
    script.ok().ok(); // the delete question, then the warning about its postings
    ASSERT_TRUE(tableops::deleteRecord(dm->FirmaTable));
    EXPECT_EQ(script.asked().at(0).texts.at(0), u"vil du slette Firma 12002 ?"_s);
    EXPECT_EQ(script.asked().at(1).caption, u"ADVARSEL"_s);
    // Company 12002 is gone and 12001 is the highest left, but the posting still names 12002, so
    // the next number is 12003.
    EXPECT_EQ(insertNew(true), 12003) << "postings still name 12002";

    // A contact left behind by an older version holds its number too.
    seed(12010, true, false);
    ASSERT_TRUE(gotoCompany(12010));
    addContact(u"Ola Hansen"_s);
    // Writing Nr straight to the table leaves the contact behind under 12010; only
    // renumberCompany, tested below, takes the contacts along.
    dm->FirmaTable.edit();
    dm->FirmaTable.setValue(u"Nr"_s, 12020);
    dm->FirmaTable.post();
    // No company is numbered above 12020 yet, so the first supplier number is given. Customers are
    // then still counted from 12020, not from the new 20001.
    EXPECT_EQ(insertNew(false), 20001);
    EXPECT_EQ(rules::nextCompanyNumber(*dm, rules::NumberSeries::Customers), 12021);
    ASSERT_TRUE(gotoCompany(12020));
    dm->FirmaTable.edit();
    // With the company moved down to 12009 the next candidate is 12010, which the stranded contact
    // holds, hence 12011.
    dm->FirmaTable.setValue(u"Nr"_s, 12009);
    dm->FirmaTable.post();
    EXPECT_EQ(rules::nextCompanyNumber(*dm, rules::NumberSeries::Customers), 12011) << "contact of 12010";
}

TEST_P(CompanyNumbersTest, TwoPcsSavingAtOnceGetTwoNumbersAndTheIndexRefusesATwin)
{
    // With this setting the inserted record stays unsaved. Otherwise the first insert would be
    // written at once and the second would already see 12001 as taken.
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    TDataFiler& other = second();
    openCompanies(other);
    Table& mine = dm->FirmaTable;
    Table& theirs = other.FirmaTable;
    chooseKind(true);
    ASSERT_TRUE(tableops::insertRecord(mine));
    chooseKind(true);
    ASSERT_TRUE(tableops::insertRecord(theirs));
    EXPECT_EQ(mine.field(u"Nr"_s).asInteger(), 12001);
    EXPECT_EQ(theirs.field(u"Nr"_s).asInteger(), 12001) << "both propose the same number";
    // The order decides who keeps the number: the first save writes 12001, the second finds it
    // taken and moves on to 12002.
    ASSERT_TRUE(tableops::saveRecord(mine));
    ASSERT_TRUE(tableops::saveRecord(theirs));
    EXPECT_EQ(mine.field(u"Nr"_s).asInteger(), 12001);
    EXPECT_EQ(theirs.field(u"Nr"_s).asInteger(), 12002) << "checked again where it is written";

    theirs.edit();
    theirs.setValue(u"Nr"_s, 12001);
    EXPECT_THROW(theirs.post(), table::TableError) << "the unique index";
    // The refused post leaves the record in edit, so the change is dropped before the test ends.
    theirs.cancel();
}

TEST_P(CompanyNumbersTest, ACancelledQuestionAddsNothingAndTheNextImportStillInserts)
{
    script.answer(1);
    EXPECT_FALSE(tableops::insertRecord(dm->FirmaTable));
    EXPECT_TRUE(dm->FirmaTable.isEmpty());
    EXPECT_TRUE(rules::companyInsertState().askType) << "the next insert asks again";

    // Announcing an import makes the next insert go through without the question about the kind.
    // The count of questions below stays at one, the cancelled one, and the company becomes a
    // customer.
    rules::importNextCompany();
    ASSERT_TRUE(tableops::insertRecord(dm->FirmaTable)) << "an import is not withdrawn by that answer";
    dm->FirmaTable.setValue(u"Navn"_s, u"Importert AS"_s);
    ASSERT_TRUE(tableops::saveRecord(dm->FirmaTable));
    EXPECT_EQ(dm->FirmaTable.recordCount(), 1);
    EXPECT_TRUE(dm->FirmaTable.field(u"Kunde"_s).asBoolean());
    EXPECT_EQ(script.asked().size(), 1);
}

TEST_P(CompanyNumbersTest, ANewCompanyStaysCurrentWhenTheSelectionDoesNotShowIt)
{
    seed(12001, true, false, u"Anna AS"_s);
    seed(12002, true, false, u"Berit AS"_s);
    Table& t = dm->FirmaTable;
    // The new supplier falls outside this filter. If saving it moved the table to a visible row,
    // the name typed next would land on Anna AS or Berit AS, which the last check would show.
    ASSERT_TRUE(tableops::filterTable(t, u"KUNDE=TRUE"_s));
    chooseKind(false);
    ASSERT_TRUE(tableops::insertRecord(t));
    EXPECT_EQ(t.state(), table::TableState::Edit) << "saved at once and edited again";
    EXPECT_EQ(t.field(u"Nr"_s).asInteger(), 20001);
    t.setValue(u"Navn"_s, u"Ny leverandør"_s);
    ASSERT_TRUE(tableops::saveRecord(t));
    EXPECT_EQ(t.field(u"Navn"_s).asString(), u"Ny leverandør"_s);
    ASSERT_TRUE(gotoCompany(12001));
    EXPECT_EQ(t.field(u"Navn"_s).asString(), u"Anna AS"_s) << "no other company was edited";
}

TEST_P(CompanyNumbersTest, RenumberingAsksOnBothTabsAndMovesTheContacts)
{
    seed(12001, true, false);
    seed(12007, true, false);
    seed(20003, false, true);
    seed(30000, true, false, u"Stor kunde"_s);
    ASSERT_TRUE(gotoCompany(12001));
    addContact(u"Kari Nordmann"_s);
    addContact(u"Per Berg"_s);

    // A refusal must leave the number as it was, so the second attempt starts from 12001 again.
    script.no();
    EXPECT_FALSE(rules::renumberCompany(*dm, false));
    EXPECT_EQ(dm->FirmaTable.field(u"Nr"_s).asInteger(), 12001);

    script.yes();
    // Renumbering to a supplier follows the highest supplier, 20003, and gives 20004. A new
    // supplier would instead get 30001, because inserting counts customer 30000 too.
    ASSERT_TRUE(rules::renumberCompany(*dm, false));
    EXPECT_EQ(script.asked().last().texts.at(0), u"Er du helt sikker på at du vil endre nummeret ?"_s);
    Table& t = dm->FirmaTable;
    EXPECT_EQ(t.field(u"Nr"_s).asInteger(), 20004) << "the supplier tab counts suppliers only";
    EXPECT_TRUE(t.field(u"Leverandor"_s).asBoolean());
    EXPECT_EQ(dm->KontaktTable.recordCount(), 2) << "the contacts moved with it";
    EXPECT_EQ(dm->KontaktTable.field(u"Nr"_s).asInteger(), 20004);

    script.yes();
    // Back among the customers the highest is 30000, so the company gets 30001 and not its old
    // number.
    ASSERT_TRUE(rules::renumberCompany(*dm, true));
    EXPECT_EQ(t.field(u"Nr"_s).asInteger(), 30001);
    EXPECT_EQ(dm->KontaktTable.recordCount(), 2);
}

TEST_P(CompanyNumbersTest, DeletingACompanyDeletesItsContactsAndARefusalKeepsEverything)
{
    seed(12001, true, false, u"Anna AS"_s);
    seed(12002, true, false, u"Berit AS"_s);
    ASSERT_TRUE(gotoCompany(12001));
    addContact(u"Kari Nordmann"_s);
    ASSERT_TRUE(gotoCompany(12002));
    addContact(u"Per Berg"_s);

    script.answer(1);
    EXPECT_FALSE(tableops::deleteRecord(dm->FirmaTable));
    EXPECT_EQ(dm->FirmaTable.recordCount(), 2);

    // The refusal left 12002 current, so this deletes Berit AS. One answer is enough, as there are
    // no postings to warn about.
    script.ok();
    ASSERT_TRUE(tableops::deleteRecord(dm->FirmaTable));
    EXPECT_EQ(dm->FirmaTable.recordCount(), 1);
    EXPECT_EQ(dm->KontaktTable.storedCount(), 1);
    EXPECT_EQ(dm->KontaktTable.storedCount(u"Nr=12002"_s), 0);
    EXPECT_EQ(dm->KontaktTable.field(u"Kontakt"_s).asString(), u"Kari Nordmann"_s);
}

TAV_COMPANY_STORES(CompanyNumbersTest);

} // namespace
