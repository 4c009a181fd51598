#include "data/rules/projecttally.h"
#include "data/rules/projecttotals.h"

#include "data/table/tableerror.h"
#include "rulesfixture.h"

#include <cmath>
#include <optional>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// Project 12 with two parts, and bookings to them, to a part that does not exist (9) and to another
// project (13), with values chosen so every total can be worked out by hand.
class ProjectTotalsTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        if (IsSkipped())
            return;
        settings().writeFloat(u"Arbeid_KmSumBil"_s, 3);
        settings().writeFloat(u"Arbeid_KmSumHenger"_s, 1);
        settings().writeFloat(u"Arbeid_KmSumPassasjer"_s, 0.5);
        settings().writeFloat(u"Arbeid_KmSumUtstyr"_s, 2);

        addProject(13, u"Annet"_s);
        addProject(12, u"Kai"_s);
        dm->ProsjektTable.edit();
        dm->ProsjektTable.setValue(u"TIMEPRIS"_s, 500.0);
        dm->ProsjektTable.setValue(u"CALTIMEPRI"_s, 400.0);
        dm->ProsjektTable.setValue(u"REST"_s, 1000.0);
        ASSERT_TRUE(dm->ProsjektTable.post());
        addPart(1, 10, 100, 50, 2000);
        addPart(2, 5, 60, 25, 1000);

        addHours(12, 1, day(2010, 5, 10), 4, 0, 0);
        addHours(12, 1, day(2010, 5, 3), 7.5, 0.5, 0);
        addHours(12, 2, day(2010, 6, 1), 2, 1, 1);
        addHours(12, 9, day(2009, 1, 5), 3, 0, 0);
        addHours(13, 1, day(2011, 1, 5), 5, 0, 0);

        addGoods(12, 1, 100);
        addGoods(12, 1, 50.5);
        addGoods(12, 2, 20);
        addGoods(13, 1, 999);

        for (auto [type, sum] :
             {std::pair{1, 1000.0}, {10, 300.0}, {2, 200.0}, {4, 100.0}, {3, 999.0}, {6, 400.0}, {7, 55.0}})
            addPosting(12, 1, type, sum);
        addPosting(12, 2, 10, 500); // a credit note larger than the part's invoices

        addTrip(12, 1, 100, true, true, 2, false);
        addTrip(12, 1, 50, false, false, 0, true);
        addTrip(12, 9, 10, false, false, 0, false);
        addTrip(13, 1, 20, false, false, 0, false);

        addClaim(12, 1, 120);
        addClaim(12, 2, 30);
        addClaim(12, 9, 45);
        addClaim(13, 1, 10);
        goToProject(12);
    }

    void addProject(double number, const QString& name)
    {
        add(dm->ProsjektTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, number);
            t.setValue(u"PROSNAVN"_s, name);
        });
    }
    void addPart(double number, double hours, double goods, double incoming, double invoiced)
    {
        add(dm->SystemTable, [&](Table& t) {
            t.setValue(u"SYSTEMNR"_s, number);
            t.setValue(u"CALARBEID"_s, hours);
            t.setValue(u"CALVARER"_s, goods);
            t.setValue(u"CALINNFAKT"_s, incoming);
            t.setValue(u"CALUTFAKT"_s, invoiced);
        });
    }
    void addHours(double project, double part, const QDateTime& date, double normal, double half, double full)
    {
        add(dm->TidTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"SYSTEMNR"_s, part);
            t.setValue(u"DATO"_s, date);
            t.setValue(u"TIMER"_s, normal);
            t.setValue(u"OVERTID_50"_s, half);
            t.setValue(u"OVERTID_10"_s, full);
        });
    }
    void addGoods(double project, double part, double total)
    {
        add(dm->VareTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"SYSTEMNR"_s, part);
            // The withdrawal's own rule makes TOTAL the price times the quantity.
            t.setValue(u"SUM"_s, total);
            t.setValue(u"ANTALL"_s, 1.0);
        });
    }
    void addPosting(double project, double part, int type, double sum)
    {
        add(dm->PosteringTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"SYSTEMNR"_s, part);
            t.setValue(u"POSTTYPE"_s, double(type));
            t.setValue(u"POSTSUM"_s, sum);
        });
    }
    void addTrip(double project, double part, double km, bool trailer, bool equipment, int passengers,
                 bool forest)
    {
        add(dm->KmTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"SYSTEMNR"_s, part);
            t.setValue(u"KMSTART"_s, 1000.0);
            t.setValue(u"KMSLUTT"_s, 1000.0 + km);
            t.setValue(u"HENGER"_s, trailer);
            t.setValue(u"UTSTYRFRAK"_s, equipment);
            t.setValue(u"PASSASJERE"_s, passengers);
            t.setValue(u"SKOGSVEI"_s, forest);
        });
    }
    void addClaim(double project, double part, double sum)
    {
        add(dm->ReiseTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"SYSTEMNR"_s, part);
            t.setValue(u"SUMUTGIFT"_s, sum);
        });
    }
    void goToProject(double number) { ASSERT_TRUE(dm->ProsjektTable.locate({u"PROSJEKTNR"_s}, {number})); }
    void goToPart(double number) { ASSERT_TRUE(dm->SystemTable.locate({u"SYSTEMNR"_s}, {number})); }

    double project(const char* field)
    {
        return dm->ProsjektTable.field(QString::fromLatin1(field)).asFloat();
    }
    double part(const char* field) { return dm->SystemTable.field(QString::fromLatin1(field)).asFloat(); }

    // Every stored total of the project and its parts, to compare runs.
    QVariantList storedTotals()
    {
        QVariantList values;
        for (const char* f : {"DATOSTART", "DATOSLUTT", "SUMTIMER", "SUMARBEID", "SUMVARER", "SUMFAKTURA",
                              "UTFAKTURER", "INNBETALT", "SUMDIVERSE", "KOSTPRIS", "FORTJENEST", "CALTIMER",
                              "CALARBEID", "CALVARER", "CALFAKTURA", "CALFORTJEN"})
            values << dm->ProsjektTable.value(QString::fromLatin1(f));
        for (double p : {1.0, 2.0}) {
            goToPart(p);
            for (const char* f :
                 {"ARBEID", "STARTDATO", "SLUTTDATO", "VARER", "INNFAKT", "UTFAKT", "DIVERSE"})
                values << dm->SystemTable.value(QString::fromLatin1(f));
        }
        return values;
    }
};

TEST_P(ProjectTotalsTest, WholeProjectSumsEveryPartAndTheProject)
{
    RecordingProgress window;
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    EXPECT_EQ(window.events, (QStringList{u"begin:12, Kai|summerer prosjekt ...."_s, u"value:0"_s,
                                          u"value:50"_s, u"value:100"_s, u"end"_s}));

    goToPart(1);
    EXPECT_DOUBLE_EQ(part("ARBEID"), 12);
    EXPECT_EQ(dm->SystemTable.field(u"STARTDATO"_s).asDateTime(), day(2010, 5, 3));
    EXPECT_EQ(dm->SystemTable.field(u"SLUTTDATO"_s).asDateTime(), day(2010, 5, 10));
    EXPECT_DOUBLE_EQ(part("VARER"), 150.5);
    EXPECT_DOUBLE_EQ(part("INNFAKT"), 300); // types 2 and 4
    EXPECT_DOUBLE_EQ(part("UTFAKT"), 700);  // type 1 less type 10; types 3, 6 and 7 count nowhere here
    // 150 km x 3 + (100 trailer + 100 equipment) x 1 + 200 passenger-km x 0.5 + 50 forest km x 2, + 120
    // travel
    EXPECT_DOUBLE_EQ(part("DIVERSE"), 970);

    goToPart(2);
    EXPECT_DOUBLE_EQ(part("ARBEID"), 4);
    EXPECT_DOUBLE_EQ(part("UTFAKT"), -500); // a larger credit note is stored as is
    EXPECT_DOUBLE_EQ(part("DIVERSE"), 30);

    EXPECT_EQ(dm->ProsjektTable.field(u"DATOSTART"_s).asDateTime(), day(2010, 5, 3));
    EXPECT_EQ(dm->ProsjektTable.field(u"DATOSLUTT"_s).asDateTime(), day(2010, 6, 1));
    EXPECT_DOUBLE_EQ(project("SUMTIMER"), 16); // part 9 does not exist, so its 3 hours are in no part
    EXPECT_DOUBLE_EQ(project("SUMARBEID"), 8000);
    EXPECT_DOUBLE_EQ(project("CALTIMER"), 15);
    EXPECT_DOUBLE_EQ(project("CALARBEID"), 6000);
    EXPECT_DOUBLE_EQ(project("SUMVARER"), 170.5);
    EXPECT_DOUBLE_EQ(project("CALVARER"), 160);
    EXPECT_DOUBLE_EQ(project("SUMFAKTURA"), 300);
    EXPECT_DOUBLE_EQ(project("CALFAKTURA"), 75);
    EXPECT_DOUBLE_EQ(project("UTFAKTURER"), 200);
    EXPECT_DOUBLE_EQ(project("CALFORTJEN"), 3000);
    EXPECT_DOUBLE_EQ(project("INNBETALT"), 400);
    // All of the project's mileage and travel, part 9 included: 160 km x 3 + 200 + 100 + 100, + 195 travel.
    EXPECT_DOUBLE_EQ(project("SUMDIVERSE"), 1075);
    EXPECT_DOUBLE_EQ(project("KOSTPRIS"), 8000 + 170.5 + 1075 + 300);
    EXPECT_DOUBLE_EQ(project("FORTJENEST"), 200 - 9545.5 + 1000);
}

TEST_P(ProjectTotalsTest, LeavesTheWalkedTablesAsTheWalkDoes)
{
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    const QString lastPart = u"PROSJEKTNR=12 AND SYSTEMNR=2"_s;
    for (Table* t : {&dm->TidTable, &dm->VareTable, &dm->PosteringTable}) {
        EXPECT_TRUE(t->isFiltered()) << t->tableName().toStdString();
        EXPECT_EQ(t->filter(), lastPart);
    }
    EXPECT_FALSE(dm->KmTable.isFiltered());
    EXPECT_FALSE(dm->ReiseTable.isFiltered());
    EXPECT_EQ(dm->ProsjektTable.state(), table::TableState::Browse);
    EXPECT_EQ(dm->SystemTable.state(), table::TableState::Browse);
}

// Another user saves a part while the sums are being saved (on a server both work at once): the part the
// sums read before that save fails them all with the message of a record changed elsewhere, no part keeps
// a sum, and the part list shows what is stored.
TEST_P(ProjectTotalsTest, APartChangedElsewhereDuringTheSavesStoresNoPart)
{
    if (GetParam() != Backend::Postgres)
        GTEST_SKIP() << "SQLite lets no other program write while the saves' transaction is open";
    auto other = openTestSession(GetParam(), home.file(u"db"_s), schemaPrefix);
    TDataFiler theirs(*other);
    ASSERT_TRUE(tableops::openTable(theirs.SystemTable));
    int saves = 0;
    dm->SystemTable.afterPost = [&](Table&) {
        if (++saves != 1)
            return;
        ASSERT_TRUE(theirs.SystemTable.locate({u"SYSTEMNR"_s}, {2.0}));
        theirs.SystemTable.edit();
        theirs.SystemTable.setValue(u"TEKST"_s, u"endret"_s);
        ASSERT_TRUE(theirs.SystemTable.post());
    };
    std::optional<table::TableError> failure;
    try {
        rules::SummerHeleProsjektet(*dm);
    } catch (const table::TableError& e) {
        failure = e;
    }
    dm->SystemTable.afterPost = nullptr;
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind(), table::ErrorKind::Conflict);
    EXPECT_EQ(dm->SystemTable.state(), table::TableState::Browse);
    goToPart(1);
    EXPECT_EQ(part("ARBEID"), 0);
    goToPart(2);
    EXPECT_EQ(part("ARBEID"), 0);
    EXPECT_EQ(dm->SystemTable.field(u"TEKST"_s).asString(), u"endret"_s);
}

TEST_P(ProjectTotalsTest, SecondRunWritesTheSameValues)
{
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    const QVariantList first = storedTotals();
    goToProject(12);
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    EXPECT_EQ(storedTotals(), first);
}

TEST_P(ProjectTotalsTest, RatesAreReadAtEachSum)
{
    goToPart(1);
    ASSERT_TRUE(rules::SummerProsjektDel(*dm));
    EXPECT_DOUBLE_EQ(part("DIVERSE"), 970);
    for (const char* key :
         {"Arbeid_KmSumBil", "Arbeid_KmSumHenger", "Arbeid_KmSumPassasjer", "Arbeid_KmSumUtstyr"})
        settings().writeString(QString::fromLatin1(key), QString());
    ASSERT_TRUE(rules::SummerProsjektDel(*dm));
    EXPECT_DOUBLE_EQ(part("DIVERSE"), 120); // travel only
}

TEST_P(ProjectTotalsTest, ProjectWithoutPartsCountsItsMileageAndTravel)
{
    goToProject(13);
    dm->ProsjektTable.edit();
    dm->ProsjektTable.setValue(u"DATOSTART"_s, day(2011, 1, 3));
    dm->ProsjektTable.setValue(u"REST"_s, 5.0);
    ASSERT_TRUE(dm->ProsjektTable.post());
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    EXPECT_DOUBLE_EQ(project("SUMTIMER"), 0);
    EXPECT_DOUBLE_EQ(project("SUMVARER"), 0);
    EXPECT_DOUBLE_EQ(project("SUMDIVERSE"), 70); // 20 km x 3 + 10 travel
    EXPECT_DOUBLE_EQ(project("KOSTPRIS"), 70);
    EXPECT_DOUBLE_EQ(project("FORTJENEST"), -70 + 5);
    // Without hours in any part the typed dates stay.
    EXPECT_EQ(dm->ProsjektTable.field(u"DATOSTART"_s).asDateTime(), day(2011, 1, 3));
    EXPECT_TRUE(dm->ProsjektTable.field(u"DATOSLUTT"_s).isNull());
}

TEST_P(ProjectTotalsTest, PartWithoutHoursHasNoDates)
{
    addPart(3, 0, 0, 0, 0);
    goToPart(3);
    ASSERT_TRUE(rules::SummerProsjektDel(*dm));
    EXPECT_DOUBLE_EQ(part("ARBEID"), 0);
    EXPECT_TRUE(dm->SystemTable.field(u"STARTDATO"_s).isNull());
    EXPECT_TRUE(dm->SystemTable.field(u"SLUTTDATO"_s).isNull());
}

TEST_P(ProjectTotalsTest, HoursSumIsExactlyTheWalksSum)
{
    // Ten-minute steps are no binary fractions, so the order of adding shows in the last bits.
    addPart(4, 0, 0, 0, 0);
    for (int i = 0; i < 40; ++i)
        addHours(12, 4, day(2010, 3, 1 + i % 28), (i % 7) / 6.0, (i % 5) / 3.0, (i % 3) / 6.0);
    goToPart(4);
    ASSERT_TRUE(rules::SummerProsjektDel(*dm));
    double walked = 0;
    Table& t = dm->TidTable; // left filtered to the part
    for (t.first(); !t.eof(); t.next())
        walked += rules::TotalTimeSum(t);
    EXPECT_EQ(part("ARBEID"), walked);
}

// The sum of every part read at once for the project must store, bit for bit, what walking each part's
// own views adds up in their order: values where the order of adding changes the result.
TEST_P(ProjectTotalsTest, WholeProjectStoresExactlyWhatEachPartsWalkAdds)
{
    const double values[] = {1e16, 0.1, -1e16, 0.1, 0.7, -0.3};
    const int types[] = {rules::OutgoingInvoice, rules::CreditNote, rules::IncomingInvoice,
                         rules::GoodsPurchase,   rules::CreditNote, rules::OutgoingInvoice};
    for (double p : {5.0, 6.0}) {
        addPart(p, 0, 0, 0, 0);
        for (int i = 0; i < 6; ++i) {
            const double v = values[(i + int(p)) % 6];
            // Dates run backwards, so the hours' date order is not the order they were written in.
            addHours(12, p, day(2010, 9, 28 - i), v, v / 3, 0.1);
            addGoods(12, p, v);
            addPosting(12, p, types[i], v);
            addTrip(12, p, v, i % 2 == 0, i % 3 == 0, i % 4, i % 3 == 1);
            addClaim(12, p, v);
        }
    }
    // Nothing but zeros, one of them subtracted, must leave a plain zero, not one shown as "-0".
    addPart(7, 0, 0, 0, 0);
    addPosting(12, 7, rules::CreditNote, 0);
    RecordingProgress window;
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    auto walked = [&](Table& t, const QString& filter, auto add) {
        t.setFiltered(false);
        t.setFilter(filter);
        t.setFiltered(true);
        for (t.first(); !t.eof(); t.next())
            add(t);
    };
    auto number = [](Table& t, const char* field) { return t.field(QString::fromLatin1(field)).asFloat(); };
    for (double p : {5.0, 6.0}) {
        const QString filter = u"PROSJEKTNR=12 AND SYSTEMNR=%1"_s.arg(p);
        double hours = 0, goods = 0, expenses = 0;
        rules::PostingTally postings;
        rules::MileageTally mileage;
        walked(dm->TidTable, filter, [&](Table& t) {
            hours += number(t, "TIMER") + number(t, "OVERTID_50") + number(t, "OVERTID_10");
        });
        walked(dm->VareTable, filter, [&](Table& t) { goods += number(t, "TOTAL"); });
        walked(dm->PosteringTable, filter,
               [&](Table& t) { postings.add(int(number(t, "POSTTYPE")), number(t, "POSTSUM")); });
        walked(dm->KmTable, filter, [&](Table& t) {
            mileage.add(number(t, "KMTOTAL"), t.field(u"HENGER"_s).asBoolean(),
                        t.field(u"UTSTYRFRAK"_s).asBoolean(), t.field(u"PASSASJERE"_s).asInteger(),
                        t.field(u"SKOGSVEI"_s).asBoolean());
        });
        walked(dm->ReiseTable, filter, [&](Table& t) { expenses += number(t, "SUMUTGIFT"); });
        goToPart(p);
        EXPECT_EQ(part("ARBEID"), hours);
        EXPECT_EQ(part("VARER"), goods);
        EXPECT_EQ(part("INNFAKT"), postings.incoming);
        EXPECT_EQ(part("UTFAKT"), postings.invoiced);
        EXPECT_EQ(part("DIVERSE"),
                  rules::mileageAllowance(mileage, rules::MileageRates::fromSettings()) + expenses);
    }
    goToPart(7);
    EXPECT_EQ(part("UTFAKT"), 0);
    EXPECT_FALSE(std::signbit(part("UTFAKT")));
}

// Hours and goods on the project without a part number count for part 0, as the part's own filter on 0
// takes them; the whole project's sum must add them in among part 0's own in the view's order.
TEST_P(ProjectTotalsTest, RecordsWithoutAPartAddInTheirPlaceAmongPartZero)
{
    addPart(0, 0, 0, 0, 0);
    const double values[] = {1e16, 0.1, -1e16, 0.1};
    for (int i = 0; i < 4; ++i) {
        if (i % 2 == 0) {
            addHours(12, 0, day(2010, 4, 1 + i), values[i], 0, 0);
            addGoods(12, 0, values[i]);
            continue;
        }
        // Left empty, as records from before the new-record rules gave every one a part number.
        add(dm->TidTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, 12.0);
            t.setValue(u"SYSTEMNR"_s, QVariant());
            t.setValue(u"DATO"_s, day(2010, 4, 1 + i));
            t.setValue(u"TIMER"_s, values[i]);
        });
        add(dm->VareTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, 12.0);
            t.setValue(u"SYSTEMNR"_s, QVariant());
            t.setValue(u"SUM"_s, values[i]);
            t.setValue(u"ANTALL"_s, 1.0);
        });
    }
    goToPart(0);
    ASSERT_TRUE(rules::SummerProsjektDel(*dm));
    const double walkedHours = part("ARBEID"), walkedGoods = part("VARER");
    EXPECT_EQ(walkedHours, 0.1);
    EXPECT_EQ(walkedGoods, 0.1);
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    goToPart(0);
    EXPECT_EQ(part("ARBEID"), walkedHours);
    EXPECT_EQ(part("VARER"), walkedGoods);
}

TEST_P(ProjectTotalsTest, ManyPartsLeaveTheBarStillAndAreAllSummed)
{
    goToProject(13);
    for (int p = 1; p <= 101; ++p)
        addPart(p, 0, 0, 0, 0);
    addHours(13, 101, day(2011, 2, 1), 2, 0, 0);
    RecordingProgress window;
    ASSERT_TRUE(rules::SummerHeleProsjektet(*dm));
    EXPECT_EQ(window.events.filter(u"value:"_s), QStringList(102, u"value:0"_s));
    EXPECT_DOUBLE_EQ(project("SUMTIMER"), 5 + 2);
}

TAV_RULES_BACKENDS(ProjectTotalsTest);

} // namespace
