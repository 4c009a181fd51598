/*
 * Checks the goods printouts by catching the finished document in place of a printer. The fixture
 * installs a destination that keeps each document it receives and a preview host that shows
 * nothing. A test then fills the tables, calls a print function and searches the text dump of the
 * recorded document. Both objects are members of the fixture and are installed by pointer, so they
 * are uninstalled before the fixture goes away.
 */
#include "data/rules/goodslookup.h"
#include "goods/goodsprint.h"
#include "goods/productcard.h"
#include "goodsfixture.h"
#include "print/columntext.h"
#include "print/pdfdestination.h"
#include "print/previewhost.h"
#include "print/recordeddocument.h"

namespace tav::test {
namespace {

using table::Table;

// A printer that keeps what it was sent and prints without asking.
class KeepingPrinter final : public PdfDestination
{
public:
    KeepingPrinter() : PdfDestination(QString(), 300) {}
    PrintChoice askUser(bool) override { return PrintChoice::Print; }
    bool print(const RecordedDocument& document, const QString& title) override
    {
        printed.append(document);
        titles.append(title);
        return true;
    }
    QList<RecordedDocument> printed;
    QStringList titles;
};

class NoPreview final : public PreviewHost
{
public:
    void showDrawing() override {}
    void showDocument(const RecordedDocument&, const QString&) override {}
};

class GoodsPrintTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one must ask before it
        // goes on.
        if (IsSkipped())
            return;
        settings().writeString(u"Firma_Navn"_s, u"Elektro Test AS"_s);
        settings().writeString(u"Skriver_VisDialog"_s, u"1"_s);
        setPrintDestination(&destination);
        setPreviewHost(&preview);
    }
    void TearDown() override
    {
        setPreviewHost(nullptr);
        setPrintDestination(nullptr);
        GoodsTest::TearDown();
    }

    QString printedText()
    {
        // EXPECT lets the test go on after a failure, so the next line still guards against
        // first() on an empty list.
        EXPECT_EQ(destination.printed.size(), 1);
        return destination.printed.isEmpty() ? QString() : destination.printed.first().dump();
    }

    KeepingPrinter destination;
    NoPreview preview;
};

TEST_P(GoodsPrintTest, WithdrawalListRulesEveryThirdLineAndSumsTheTotals)
{
    for (int i = 1; i <= 7; ++i) {
        add(dm->VareTable, [&](Table& t) {
            t.setValue(u"VARENR"_s, u"V"_s + QString::number(i));
            t.setValue(u"SUM"_s, 10.0);
            t.setValue(u"ANTALL"_s, double(i));
            t.setValue(u"TEKST1"_s, u"Linje "_s + QString::number(i));
            t.setValue(u"TEKST2"_s, i == 2 ? u"merknad"_s : QString());
        });
    }
    ASSERT_TRUE(goods::printWithdrawalList(dm->VareTable, u"Vareuttak"_s, true));
    const QString dump = printedText();
    EXPECT_EQ(destination.titles.value(0), u"Vareuttak"_s);
    EXPECT_TRUE(dump.contains(goods::withdrawalListHeading(true))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QString(60, u' ') + u"merknad"_s));
    EXPECT_TRUE(dump.contains(u"280.00"_s)); // 10 x (1 + ... + 7)
    // The page header's rule, the column heading's, and one above the third and the sixth line.
    EXPECT_EQ(dump.count(u"line "_s), 4) << dump.toStdString();
}

TEST_P(GoodsPrintTest, StockListCanLeaveOutWhatIsNotInStock)
{
    addProduct(u"P-1"_s, u"Plugg"_s, 2.6, 10, 15);
    addProduct(u"P-2"_s, u"Tom"_s, 0, 99, 100);
    // The answer is queued before the call because printStockList asks its question before it
    // returns; no leaves out Tom, whose stock is 0.
    script.no(); // "Ta med varer som ikke er på lager"
    ASSERT_TRUE(goods::printStockList(dm->VareRegister, false));
    const QString dump = printedText();
    EXPECT_EQ(script.asked().value(0).texts.value(0), u"Ta med varer som ikke er på lager"_s);
    EXPECT_TRUE(dump.contains(u"Plugg"_s));
    EXPECT_FALSE(dump.contains(u"Tom"_s));
    EXPECT_TRUE(dump.contains(u"Sum KOSTPRIS varelager"_s + FormatNumber(65, 2, 30)));
}

TEST_P(GoodsPrintTest, ProductCardShowsBothUnitsAndTheNote)
{
    addProduct(u"K-1"_s, u"Kabelboks"_s, 30, 50, 70, u"stk"_s);
    Table& p = dm->VareRegister;
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"K-1"_s));
    ASSERT_TRUE(tableops::editRecord(p));
    // The stored numbers agree: 700 per esk times 0.1 gives the 70 per stk set above.
    p.setValue(u"Variabel"_s, 0.1);
    p.setValue(u"LeverEnhet"_s, u"esk"_s);
    p.setValue(u"LeverUtpris"_s, 700.0);
    p.setValue(u"Notat"_s, u"Første linje\nAndre linje"_s);
    ASSERT_TRUE(tableops::saveRecord(p));
    goods::printProductCard(p, dm->VareTable2);
    const QString dump = printedText();
    // 70,00 is not a part of 700,00, so both unit prices must be on the card. The two lines of the
    // note are looked for separately.
    for (const QString& s : {u"VARE-DATA"_s, u"Kabelboks"_s, u"Pr. stk"_s, u"Pr. esk"_s, u"700,00"_s,
                             u"70,00"_s, u"Første linje"_s, u"Andre linje"_s, u"Mål/vekt"_s})
        EXPECT_TRUE(dump.contains(s)) << s.toStdString();
}

TAV_TRADE_STORES(GoodsPrintTest);

} // namespace
} // namespace tav::test
