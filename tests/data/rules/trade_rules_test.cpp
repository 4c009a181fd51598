/*
 * Runs withdrawals, products, shop sales, pictures, trade documents and complaints through the
 * tables of a TDataFiler and checks defaults, totals, numbering and deletion. The rules act on
 * append, on field changes and on post, and several read the current record of another table, so
 * the order in which records are added matters. The first record of an empty numbered table asks
 * for a start number, which is why a scripted answer is queued before that append. LagreNyPost
 * decides whether a new header is saved at once or waits for its post, and tests that need the
 * waiting form set it to Nei first.
 */
#include "data/rules/companyrules.h"
#include "data/rules/goodslookup.h"
#include "data/rules/lastentry.h"
#include "data/rules/stockwithdrawal.h"
#include "data/rules/traderules.h"
#include "trade_fixture.h"

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class TradeRulesTest : public TradeTest
{
protected:
    // The product just added stays the current record of VareRegister, and that is the one
    // TrekkFraLager draws from.
    void addProduct(const QString& number, double stock, double cost = 0, double price = 0)
    {
        add(dm->VareRegister, [&](Table& t) {
            t.setValue(u"Varenr"_s, number);
            t.setValue(u"PaaLager"_s, stock);
            t.setValue(u"Kostpris"_s, cost);
            t.setValue(u"Utpris"_s, price);
        });
    }
    // SUM holds the price of one unit, despite its name; the rules put price times quantity in
    // TOTAL.
    void addWithdrawal(const QString& product, double price, double quantity)
    {
        add(dm->VareTable, [&](Table& t) {
            t.setValue(u"VARENR"_s, product);
            t.setValue(u"SUM"_s, price);
            t.setValue(u"ANTALL"_s, quantity);
        });
    }
    // Answers the question for the first number of an empty numbered table.
    void startNumbersAt(const QString& first) { script.answer(0, first); }
};

TEST_P(TradeRulesTest, WithdrawalTotalsItsLineAndLeavesItsBookingForTheNext)
{
    open({&TDataFiler::VareTable});
    rules::lastEntry().department = 3;
    Table& t = dm->VareTable;
    add(t, [](Table& r) {
        // These checks run between append and post, so they see the defaults before the fields are
        // set.
        EXPECT_EQ(r.field(u"DATO"_s).asDateTime(), todayAtMidnight());
        EXPECT_FALSE(r.field(u"AVLEST"_s).asBoolean());
        EXPECT_FALSE(r.field(u"TILLEGG"_s).asBoolean());
        EXPECT_EQ(r.field(u"TIMETYPE2"_s).asInteger(), 3);
        r.setValue(u"SUM"_s, 12.5);
        r.setValue(u"ANTALL"_s, 4.0);
        r.setValue(u"PROSJEKTNR"_s, 41.6);
        r.setValue(u"SYSTEMNR"_s, 2.2);
        r.setValue(u"UTSTYRNR"_s, 7.0);
        r.setValue(u"TIMETYPE2"_s, 5);
    });
    // 12.5 x 4 = 50, calculated by the rules from SUM and ANTALL.
    EXPECT_DOUBLE_EQ(t.field(u"TOTAL"_s).asFloat(), 50);

    ASSERT_TRUE(t.append());
    // The memory keeps whole numbers: the 41.6 typed above comes back as 42 and 2.2 as 2.
    EXPECT_DOUBLE_EQ(t.field(u"PROSJEKTNR"_s).asFloat(), 42);
    EXPECT_DOUBLE_EQ(t.field(u"SYSTEMNR"_s).asFloat(), 2);
    EXPECT_DOUBLE_EQ(t.field(u"UTSTYRNR"_s).asFloat(), 7);
    EXPECT_EQ(t.field(u"TIMETYPE2"_s).asInteger(), 5);
    ASSERT_TRUE(t.cancel());
}

TEST_P(TradeRulesTest, StockWithdrawalMayGoBelowZeroAndWithdrawalRecordsNeverTouchStock)
{
    open({&TDataFiler::VareRegister, &TDataFiler::VareTable});
    // With no current product the call must fail and also leave the register empty, not create a
    // record to draw from.
    EXPECT_FALSE(rules::TrekkFraLager(*dm, 1)) << "an empty register has no current product";
    EXPECT_TRUE(dm->VareRegister.isEmpty());

    addProduct(u"K-100"_s, 3);
    ASSERT_TRUE(rules::TrekkFraLager(*dm, 5));
    Table& p = dm->VareRegister;
    // 3 in stock less 5 gives -2; a shortage neither stops the withdrawal nor is cut off at zero.
    EXPECT_DOUBLE_EQ(p.field(u"PaaLager"_s).asFloat(), -2);
    EXPECT_EQ(p.field(u"SistUt"_s).asDateTime(), todayAtMidnight());
    ASSERT_TRUE(rules::TrekkFraLager(*dm, 0.5));
    EXPECT_DOUBLE_EQ(p.field(u"PaaLager"_s).asFloat(), -2.5);

    addWithdrawal(u"K-100"_s, 10, 4);
    Table& g = dm->VareTable;
    // The withdrawal record is inserted, changed from 4 to 40 and deleted, and none of these steps
    // may move the stock, which just TrekkFraLager changes here.
    g.edit();
    g.setValue(u"ANTALL"_s, 40.0);
    ASSERT_TRUE(g.post());
    ASSERT_TRUE(g.remove());
    // Rereads the register, so the check sees the stored stock and not merely what the open table
    // held.
    p.refresh();
    EXPECT_DOUBLE_EQ(p.field(u"PaaLager"_s).asFloat(), -2.5);
}

TEST_P(TradeRulesTest, FindWithdrawalFindsEveryProductNumberExactly)
{
    open({&TDataFiler::VareTable});
    EXPECT_FALSE(rules::FinnVare(*dm, u"100"_s));
    // A search in an empty table fails without a prompt, so a caller can try a number without
    // disturbing the user.
    EXPECT_TRUE(script.asked().isEmpty());

    // The numbers are added out of order, and in another order than they are looked up, so finding
    // them cannot depend on the order of insertion.
    for (const QString& n : {u"200"_s, u"300"_s, u"100"_s, u"a1"_s})
        addWithdrawal(n, 1, 1);
    for (const QString& n : {u"100"_s, u"200"_s, u"300"_s, u"a1"_s}) {
        ASSERT_TRUE(rules::FinnVare(*dm, n)) << n.toStdString();
        EXPECT_EQ(dm->VareTable.field(u"VARENR"_s).asString(), n);
    }
    // The search leaves the table sorted by VARENR, which a caller that relies on another order
    // has to allow for.
    EXPECT_EQ(dm->VareTable.indexName(), u"VARENR"_s);
    // A miss must not settle for a neighbour: 150 lies between two stored numbers, A1 differs from
    // a1 just in case, and 10 is the beginning of 100.
    EXPECT_FALSE(rules::FinnVare(*dm, u"150"_s));
    EXPECT_FALSE(rules::FinnVare(*dm, u"A1"_s));
    EXPECT_FALSE(rules::FinnVare(*dm, u"10"_s));
    // Checked after failed searches, since a path that left the controls disabled would freeze the
    // views bound to the table.
    EXPECT_FALSE(dm->VareTable.controlsDisabled());
}

TEST_P(TradeRulesTest, ProductLookupsAndCostUpdate)
{
    open({&TDataFiler::VareRegister, &TDataFiler::VareTable});
    addProduct(u"K-1"_s, 0, 80, 120);
    addProduct(u"K-2"_s, 0, 55.5, 99);
    ASSERT_TRUE(dm->VareRegister.append());
    EXPECT_FALSE(dm->VareRegister.field(u"Arbeid"_s).asBoolean());
    EXPECT_FALSE(dm->VareRegister.field(u"Egenproduksjon"_s).asBoolean());
    EXPECT_TRUE(dm->VareRegister.field(u"PaaslagProsent"_s).asBoolean());
    EXPECT_EQ(dm->VareRegister.field(u"Flagg"_s).asInteger(), 0);
    ASSERT_TRUE(dm->VareRegister.cancel());

    EXPECT_TRUE(rules::FinnVareNr(*dm, u"K-1"_s));
    EXPECT_EQ(dm->VareRegister.field(u"Varenr"_s).asString(), u"K-1"_s);
    EXPECT_DOUBLE_EQ(rules::FinnVareUtPris(*dm, u"K-2"_s), 99);
    // An unknown product gives price 0, the same as a product whose price is 0, so the price alone
    // cannot tell the two apart.
    EXPECT_DOUBLE_EQ(rules::FinnVareUtPris(*dm, u"K-3"_s), 0);
    EXPECT_FALSE(rules::FinnVareNr(*dm, u"k-1"_s));

    addWithdrawal(u"K-2"_s, 10, 3);
    // Takes the cost of the product named in the current withdrawal, K-2, and writes it over the
    // typed price of 10. The total follows: 55.5 x 3 = 166.5.
    ASSERT_TRUE(rules::OppdaterKostPris(*dm));
    EXPECT_DOUBLE_EQ(dm->VareTable.field(u"SUM"_s).asFloat(), 55.5);
    EXPECT_DOUBLE_EQ(dm->VareTable.field(u"TOTAL"_s).asFloat(), 166.5);
    addWithdrawal(u"UKJENT"_s, 10, 3);
    // No product matches, so the call reports failure and the typed price of 10 stays.
    EXPECT_FALSE(rules::OppdaterKostPris(*dm));
    EXPECT_DOUBLE_EQ(dm->VareTable.field(u"SUM"_s).asFloat(), 10);
}

TEST_P(TradeRulesTest, ShopSaleDefaultsAndSum)
{
    open({&TDataFiler::ButikkTable});
    Table& t = dm->ButikkTable;
    // One second of slack, so a Dato stored in whole seconds still passes the comparison.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    add(t, [&](Table& r) {
        EXPECT_EQ(r.field(u"Transnr"_s).asInteger(), 0);
        EXPECT_DOUBLE_EQ(r.field(u"Antall"_s).asFloat(), 1);
        EXPECT_EQ(r.field(u"INITIALER"_s).asString(), u"TEST"_s); // the user name, cut to the field
        EXPECT_GE(r.field(u"Dato"_s).asDateTime(), before);
        r.setValue(u"Pris"_s, 19.9);
        r.setValue(u"Antall"_s, 3.0);
    });
    // 19.9 x 3 = 59.7, compared with a tolerance because 19.9 has no exact binary form.
    EXPECT_NEAR(t.field(u"Sum"_s).asFloat(), 59.7, 1e-9);
}

TEST_P(TradeRulesTest, PictureBelongsToTheCompanyOrPostingItsListShows)
{
    open({&TDataFiler::BildeTable, &TDataFiler::FirmaTable, &TDataFiler::PosteringTable});
    rules::importNextCompany();
    // The company and the posting become the current records of their tables, and the new pictures
    // take their numbers from there.
    add(dm->FirmaTable, [](Table& r) {
        r.setValue(u"Navn"_s, u"Kunde AS"_s);
        r.setValue(u"Nr"_s, 5);
    });
    add(dm->PosteringTable, [](Table& r) {
        r.setValue(u"REGNR"_s, 7.0);
        r.setValue(u"NR"_s, 9.0);
    });
    Table& pictures = dm->BildeTable;
    // A filter on NR gives the company's number 5. A filter on REGNR gives both numbers of the
    // posting, and the 9 appears in no filter, so it must come from the posting record. PROSJEKTNR
    // merely ends in NR and gives neither, like no filter at all.
    const struct
    {
        QString filter;
        double nr;
        double regnr;
    } cases[] = {{u"NR=5"_s, 5, 0}, {u"PROSJEKTNR=3"_s, 0, 0}, {u"REGNR=7"_s, 9, 7}, {QString(), 0, 0}};
    for (const auto& c : cases) {
        // Switches off the previous round's filter, so that the last case, which sets none, really
        // runs without one.
        pictures.setFiltered(false);
        if (!c.filter.isEmpty()) {
            pictures.setFilter(c.filter);
            pictures.setFiltered(true);
        }
        ASSERT_TRUE(pictures.append());
        EXPECT_DOUBLE_EQ(pictures.field(u"nr"_s).asFloat(), c.nr) << c.filter.toStdString();
        EXPECT_DOUBLE_EQ(pictures.field(u"regnr"_s).asFloat(), c.regnr) << c.filter.toStdString();
        EXPECT_FALSE(pictures.field(u"strekk"_s).asBoolean());
        ASSERT_TRUE(pictures.cancel());
    }
}

TEST_P(TradeRulesTest, FirstOfferAsksForTheStartNumberAndTheNextFollows)
{
    open({&TDataFiler::TilbudTable});
    Table& t = dm->TilbudTable;
    startNumbersAt(u"1000"_s);
    ASSERT_TRUE(t.append());
    // An ASSERT, because the lines below read entry 0 and need it to exist.
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().at(0).kind, PromptKind::Input);
    EXPECT_EQ(script.asked().at(0).texts.value(0), u"Angi nummeret du vil starte på:"_s);
    EXPECT_EQ(t.state(), table::TableState::Edit) << "saved at once";
    EXPECT_EQ(t.field(u"Nummer"_s).asInteger(), 1000);
    // Systemnr is given the same value as Nummer, here and when the next number follows.
    EXPECT_EQ(t.field(u"Systemnr"_s).asInteger(), 1000);
    ASSERT_TRUE(t.post());

    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.field(u"Nummer"_s).asInteger(), 1001);
    EXPECT_EQ(t.field(u"Systemnr"_s).asInteger(), 1001);
    // Still the one question from before: once a record exists, the next number is the highest
    // plus one and nobody is asked.
    EXPECT_EQ(script.asked().size(), 1);
    ASSERT_TRUE(t.post());
}

TEST_P(TradeRulesTest, StartNumberThatIsNoNumberGivesOne)
{
    open({&TDataFiler::OrdreTable});
    startNumbersAt(u"tusen"_s);
    // Queued after the start number because the prompts come in that order: first the input, then
    // the error that has to be acknowledged.
    script.ok();
    ASSERT_TRUE(dm->OrdreTable.append());
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked().at(1).kind, PromptKind::Error);
    EXPECT_EQ(script.asked().at(1).texts.value(0), u"Feil ved oppretting av nytt nummer!"_s);
    // Numbering falls back to 1 and the append still succeeds, so a mistyped start number does not
    // block the order.
    EXPECT_EQ(dm->OrdreTable.field(u"Nummer"_s).asInteger(), 1);
    ASSERT_TRUE(dm->OrdreTable.post());
}

TEST_P(TradeRulesTest, EachDocumentKindStartsWithItsDefaults)
{
    open({&TDataFiler::TilbudTable, &TDataFiler::Fakturatable, &TDataFiler::OrdreTable,
          &TDataFiler::InnkjopTable});
    // The settings are written before the first append, because that is when the new documents
    // take their defaults from them.
    settings().writeString(u"FakturaDager"_s, u"30 dager"_s);
    settings().writeString(u"Firma_Navn"_s, u"Firma AS"_s);
    settings().writeString(u"Firma_GateAdresse"_s, u"Storgata 1"_s);
    settings().writeString(u"Firma_PostAdresse"_s, u"Postboks 9"_s);
    settings().writeString(u"Firma_PostNr"_s, u"7000"_s);
    settings().writeString(u"Firma_PostSted"_s, u"Trondheim"_s);
    const struct
    {
        Table TDataFiler::*table;
        QString status;
    } kinds[] = {{&TDataFiler::TilbudTable, QString()},
                 {&TDataFiler::Fakturatable, u"Ufakturert"_s},
                 {&TDataFiler::OrdreTable, u"Ikke startet"_s},
                 {&TDataFiler::InnkjopTable, u"Ikke bestilt"_s}};
    for (const auto& k : kinds) {
        Table& t = (*dm).*k.table;
        // Each kind keeps its own table and numbering, and all four are empty, so every round asks
        // for a start number again.
        startNumbersAt(u"10"_s);
        ASSERT_TRUE(t.append());
        const std::string name = t.tableName().toStdString();
        EXPECT_EQ(t.field(u"Status"_s).asString(), k.status) << name;
        EXPECT_EQ(t.field(u"Dato"_s).asDateTime(), todayAtMidnight()) << name;
        EXPECT_EQ(t.field(u"Valuta"_s).asString(), u"NOK"_s) << name;
        EXPECT_TRUE(t.field(u"MVApliktig"_s).asBoolean()) << name;
        for (const QString& flag :
             {u"Purring"_s, u"Kreditnota"_s, u"Rentenota"_s, u"Betalt"_s, u"Fakturert"_s, u"ErFastpris"_s})
            EXPECT_FALSE(t.field(flag).asBoolean()) << name << " " << flag.toStdString();
        for (const QString& date : {u"Fakturadato"_s, u"Purredato"_s, u"DatoBetalt"_s})
            EXPECT_TRUE(t.field(date).isNull()) << name << " " << date.toStdString();
        EXPECT_EQ(t.field(u"Betalingsbetingelse"_s).asString(), u"30 dager"_s) << name;
        // Just the invoice gets a due date at this point, 30 days from today at midnight; the
        // others leave it null although they carry the same payment terms.
        if (k.table == &TDataFiler::Fakturatable)
            EXPECT_EQ(t.field(u"Forfalldato"_s).asDateTime(), todayAtMidnight().addDays(30));
        else
            EXPECT_TRUE(t.field(u"Forfalldato"_s).isNull()) << name;
        // A purchase is delivered to the firm itself, so its delivery address is filled from the
        // firm's settings. The firm name goes in LeverGateadresse, and street and postal address
        // are joined by a space in LeverPostadresse.
        const bool purchase = k.table == &TDataFiler::InnkjopTable;
        EXPECT_EQ(t.field(u"LeverGateadresse"_s).asString(), purchase ? u"Firma AS"_s : QString()) << name;
        EXPECT_EQ(t.field(u"LeverPostadresse"_s).asString(),
                  purchase ? u"Storgata 1 Postboks 9"_s : QString());
        EXPECT_EQ(t.field(u"LeverPostnr"_s).asString(), purchase ? u"7000"_s : QString());
        EXPECT_EQ(t.field(u"LeverPoststed"_s).asString(), purchase ? u"Trondheim"_s : QString());
        ASSERT_TRUE(t.post());
    }
}

TEST_P(TradeRulesTest, InvoicesAreNeverDeletedOtherDocumentsAre)
{
    open({&TDataFiler::Fakturatable, &TDataFiler::TilbudTable});
    startNumbersAt(u"1041"_s);
    // The empty fill posts the invoice with nothing but the defaults the rules gave it.
    add(dm->Fakturatable, [](Table&) {});
    script.ok();
    EXPECT_FALSE(dm->Fakturatable.remove());
    // Two prompts in all: the question for the start number and then the refusal, which is
    // information and not an error.
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked().at(1).kind, PromptKind::Information);
    EXPECT_EQ(script.asked().at(1).texts.value(0), u"Kan ikke slette faktura"_s);
    EXPECT_EQ(script.asked().at(1).texts.value(1),
              u"Du kan sette faktura som feil-faktura ved å velge \"Mulihgeter|Merke faktura som feil\"."_s);
    EXPECT_EQ(dm->Fakturatable.recordCount(), 1);

    // The offer's table is empty and numbered on its own, so it asks once more even though an
    // invoice exists.
    startNumbersAt(u"1"_s);
    add(dm->TilbudTable, [](Table&) {});
    EXPECT_TRUE(dm->TilbudTable.remove());
    EXPECT_TRUE(dm->TilbudTable.isEmpty());
}

TEST_P(TradeRulesTest, DocumentLinesRecalculateOnEveryChangeUnlessTagged)
{
    // Header and lines are opened in pairs, since a new line takes its number from the current
    // header.
    open({&TDataFiler::TilbudTable, &TDataFiler::TilbudVareTable, &TDataFiler::InnkjopTable,
          &TDataFiler::InnkjopVareTable, &TDataFiler::KalkulerTable, &TDataFiler::KalkulerVaretable,
          &TDataFiler::Fakturatable, &TDataFiler::FakturaVareTable});
    // Offers and invoices count as sales, where 10 % off lowers the price: 200 x 3 x 0.9 = 540.
    // Purchases and calculations take it from the cost instead: 120 x 3 x 0.9 = 324.
    const struct
    {
        Table TDataFiler::*header;
        Table TDataFiler::*lines;
        double totalCost, totalPrice, profit;
    } cases[] = {{&TDataFiler::TilbudTable, &TDataFiler::TilbudVareTable, 360, 540, 180},
                 {&TDataFiler::Fakturatable, &TDataFiler::FakturaVareTable, 360, 540, 180},
                 {&TDataFiler::InnkjopTable, &TDataFiler::InnkjopVareTable, 324, 600, 276},
                 {&TDataFiler::KalkulerTable, &TDataFiler::KalkulerVaretable, 324, 600, 276}};
    for (const auto& c : cases) {
        Table& header = (*dm).*c.header;
        Table& lines = (*dm).*c.lines;
        const std::string name = lines.tableName().toStdString();
        startNumbersAt(u"500"_s);
        add(header, [](Table&) {});
        ASSERT_TRUE(lines.append());
        lines.setValue(u"Pris"_s, 200.0);
        lines.setValue(u"Antall"_s, 3.0);
        lines.setValue(u"Rabatt"_s, 10.0);
        lines.setValue(u"Kostpris"_s, 120.0);
        // Read before the post, so the totals must have been calculated as the fields were set.
        EXPECT_NEAR(lines.field(u"TotalKostpris"_s).asFloat(), c.totalCost, 1e-9) << name;
        EXPECT_NEAR(lines.field(u"Totalpris"_s).asFloat(), c.totalPrice, 1e-9) << name;
        EXPECT_NEAR(lines.field(u"Fortjeneste"_s).asFloat(), c.profit, 1e-9) << name;
        ASSERT_TRUE(lines.post());
        // The line was never given a number; 500 comes from the header that is current.
        EXPECT_EQ(lines.field(u"Nummer"_s).asInteger(), 500) << name;

        lines.edit();
        lines.setValue(u"Antall"_s, 6.0);
        EXPECT_NEAR(lines.field(u"Totalpris"_s).asFloat(), 2 * c.totalPrice, 1e-9) << name;
        EXPECT_NEAR(lines.field(u"Fortjeneste"_s).asFloat(), 2 * c.profit, 1e-9) << name;
        ASSERT_TRUE(lines.post());

        // A tag other than 0 holds back the recalculation, so the quantity can go from 6 to 1
        // while the totals stay those of 6 units. The tag belongs to the table and not to the
        // record, so it has to be set back to 0 afterwards.
        rules::setLineTag(lines, 1);
        lines.edit();
        lines.setValue(u"Antall"_s, 1.0);
        EXPECT_NEAR(lines.field(u"Totalpris"_s).asFloat(), 2 * c.totalPrice, 1e-9) << name;
        ASSERT_TRUE(lines.post());
        rules::setLineTag(lines, 0);
        lines.edit();
        // The cost is the same 120 as before, yet setting it is enough to recalculate. The
        // quantity is now 1, a third of the first 3, so the 540 of a sale becomes 180.
        lines.setValue(u"Kostpris"_s, 120.0);
        EXPECT_NEAR(lines.field(u"Totalpris"_s).asFloat(), c.totalPrice / 3, 1e-9) << name;
        ASSERT_TRUE(lines.post());
    }
    ASSERT_TRUE(dm->TilbudVareTable.append());
    EXPECT_EQ(dm->TilbudVareTable.field(u"Dato"_s).asDateTime(), todayAtMidnight());
    ASSERT_TRUE(dm->TilbudVareTable.cancel());
}

TEST_P(TradeRulesTest, ElementIsSavedAtOnceWhateverTheSetting)
{
    // With Nei other headers wait for their post, as the order in the next test does; a
    // calculation is saved at once all the same.
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    open({&TDataFiler::KalkulerTable});
    Table& t = dm->KalkulerTable;
    startNumbersAt(u"7"_s);
    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.state(), table::TableState::Edit);
    EXPECT_EQ(t.field(u"Nummer"_s).asInteger(), 7);
    EXPECT_EQ(t.field(u"Metode"_s).asInteger(), 1);
    EXPECT_DOUBLE_EQ(t.field(u"Antall"_s).asFloat(), 1);
    EXPECT_EQ(t.field(u"Exporttype"_s).asInteger(), 0);
    EXPECT_EQ(t.field(u"MomsType"_s).asInteger(), 0);
    // The record was already stored and is merely being edited, so cancel drops the edit and not
    // the record.
    ASSERT_TRUE(t.cancel());
    EXPECT_EQ(t.recordCount(), 1) << "the calculation stays stored";
}

TEST_P(TradeRulesTest, HeaderNotYetSavedIsSavedBeforeItsFirstLine)
{
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    open({&TDataFiler::OrdreTable, &TDataFiler::OrdreVareTable});
    startNumbersAt(u"300"_s);
    ASSERT_TRUE(dm->OrdreTable.append());
    EXPECT_EQ(dm->OrdreTable.state(), table::TableState::Insert);
    // Adding a line posts the waiting order first, because the line needs a header number that is
    // settled. The order then goes straight back to Edit, so the user can go on with it.
    ASSERT_TRUE(dm->OrdreVareTable.append());
    EXPECT_EQ(dm->OrdreTable.state(), table::TableState::Edit);
    EXPECT_EQ(dm->OrdreVareTable.field(u"Nummer"_s).asInteger(), 300);
    ASSERT_TRUE(dm->OrdreVareTable.post());
    ASSERT_TRUE(dm->OrdreTable.post());
    // The order was posted twice, once by its line and once here, and must still be a single
    // record.
    EXPECT_EQ(dm->OrdreTable.recordCount(), 1);
}

TEST_P(TradeRulesTest, TwoPcsNeverIssueOneInvoiceNumberTwice)
{
    // Without Nei the append would store the record at once, and the two PCs could never hold the
    // same unsaved number.
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    open({&TDataFiler::Fakturatable, &TDataFiler::FakturaVareTable});
    startNumbersAt(u"1000"_s);
    add(dm->Fakturatable, [](Table&) {});
    // Connected after invoice 1000 is stored, so the second PC finds a number to go on from and
    // asks no question. The fixture owns the module, and the reference is valid until TearDown.
    TDataFiler& other = second();
    open(other, {&TDataFiler::Fakturatable, &TDataFiler::FakturaVareTable});

    // Both PCs propose 1001 before either has saved.
    ASSERT_TRUE(dm->Fakturatable.append());
    ASSERT_TRUE(other.Fakturatable.append());
    EXPECT_EQ(dm->Fakturatable.field(u"Nummer"_s).asInteger(), 1001);
    EXPECT_EQ(other.Fakturatable.field(u"Nummer"_s).asInteger(), 1001);
    ASSERT_TRUE(dm->Fakturatable.post());
    // 1001 was taken by the post above, so this one has to move on to 1002 instead of failing or
    // storing a duplicate. Systemnr must move along with Nummer.
    ASSERT_TRUE(other.Fakturatable.post());
    EXPECT_EQ(dm->Fakturatable.field(u"Nummer"_s).asInteger(), 1001);
    EXPECT_EQ(other.Fakturatable.field(u"Nummer"_s).asInteger(), 1002);
    EXPECT_EQ(other.Fakturatable.field(u"Systemnr"_s).asInteger(), 1002);

    // A line added on the second PC hangs on the number its invoice really got.
    ASSERT_TRUE(other.FakturaVareTable.append());
    other.FakturaVareTable.setValue(u"Varetekst"_s, u"kabel"_s);
    ASSERT_TRUE(other.FakturaVareTable.post());
    EXPECT_EQ(other.FakturaVareTable.field(u"Nummer"_s).asInteger(), 1002);

    // The first PC has to reread the table before it can count the invoice saved on the other:
    // 1000, 1001 and 1002 make three.
    dm->Fakturatable.refresh();
    EXPECT_EQ(dm->Fakturatable.recordCount(), 3);
    EXPECT_EQ(dm->Fakturatable.count(u"Nummer=1001"_s), 1);
    EXPECT_EQ(dm->Fakturatable.count(u"Nummer=1002"_s), 1);
}

TEST_P(TradeRulesTest, ComplaintIdsRiseAndClosedOnesAreHidden)
{
    open({&TDataFiler::ReklamasjonTable});
    Table& t = dm->ReklamasjonTable;
    add(t, [](Table& r) {
        EXPECT_EQ(r.field(u"aktiv"_s).asInteger(), 1);
        EXPECT_EQ(r.field(u"varseldato"_s).asDateTime(), todayAtMidnight());
        EXPECT_EQ(r.field(u"id"_s).asInteger(), 1);
    });
    add(t, [](Table& r) {
        EXPECT_EQ(r.field(u"id"_s).asInteger(), 2);
        // A value of 10 closes the complaint and takes it out of the list, while its record and
        // its id stay in the table.
        r.setValue(u"aktiv"_s, 10);
    });
    EXPECT_EQ(t.recordCount(), 1) << "a closed complaint leaves the list";
    // From here the record is stored just at the post, so this checks that the id is given at the
    // append and is kept when the record is saved.
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    add(t, [](Table& r) { EXPECT_EQ(r.field(u"id"_s).asInteger(), 3) << "the hidden one still counts"; });
    EXPECT_EQ(t.field(u"id"_s).asInteger(), 3);
    EXPECT_EQ(t.recordCount(), 2);
}

// The whole suite runs on both backends; the fixture skips the PostgreSQL round when no test
// server is set.
TAV_TRADE_STORES(TradeRulesTest);

} // namespace
