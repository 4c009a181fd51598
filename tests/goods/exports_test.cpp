/*
 * Exports a small product register as an HTML catalogue, an XML price file and spreadsheet lists,
 * then checks the result both against golden files and by reading it back. The golden copies catch
 * any changed byte, while the read-back shows that the odd characters survive the escaping of each
 * format. Plain tests cover the helpers for numbers, file names and texts first, and the register
 * tests build on them. The last test covers the failures: a file that cannot be created and an
 * export that is cancelled.
 */
#include "data/rules/goodslookup.h"
#include "goods/htmlcatalogue.h"
#include "goods/pricefiles.h"
#include "goodsfixture.h"

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

namespace tav::test {
namespace {

using namespace tav::goods;
using table::Table;

// The three texts hold the characters that some format must escape: an apostrophe and a slash for
// file names, "&", "<" and quotes for markup, ";" for the spreadsheet lists, and letters outside
// ASCII for the encodings.
const QString kOddNumber = u"K'10/A"_s;
const QString kOddText = u"Rør & \"kabel\" <5>; æøå"_s;
const QString kOddInternal = u"Café;ÆØÅ"_s;

// A file that cannot be opened fails the test but still returns, with empty contents, so the
// comparison after it fails as well.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Compares a written file with its golden copy; TAV_UPDATE_GOLDEN=1 writes the golden copy instead.
void expectGolden(const QString& written, const QString& golden)
{
    const QString path = QStringLiteral(TAV_GOODS_GOLDEN_DIR) + u"/"_s + golden;
    const QByteArray actual = readAll(written);
    // In this mode nothing is compared, so a passing run says only that the golden files were
    // written. They have to be read through before they are kept.
    if (qEnvironmentVariableIntValue("TAV_UPDATE_GOLDEN") == 1) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    // Compares whole contents, so line ends and encoding count as much as the text.
    EXPECT_EQ(actual.toStdString(), readAll(path).toStdString()) << "golden file " << golden.toStdString();
}

// A reader of the spreadsheet files: ";" between fields, quoted fields with doubled quotes and line breaks.
QList<QStringList> readCsv(const QByteArray& bytes)
{
    // The files start with the three bytes of the UTF-8 byte order mark, which are checked here
    // and skipped before decoding.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Must be tested before the single quote, or the first of two quotes would end the
            // field. The input "si ""hei""" in quotes gives back si "hei", with the second quote
            // of each pair skipped.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            // Stores the field and leaves an empty one for the next, so two separators in a row
            // give an empty field instead of losing a column.
            row << std::exchange(field, QString());
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // The last field of a line has no ";" after it, so the line end has to store both the
            // field and the row. Inside quotes this branch is not reached, and a line break stays
            // part of the text.
            row << std::exchange(field, QString());
            rows << std::exchange(row, QStringList());
            ++i;
        } else {
            field += c;
        }
    }
    // Anything left over here means that the file stopped in the middle of a line, and that part
    // would be missing from the rows.
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "the last line ends with CR LF";
    return rows;
}

TEST(XmlNumberForm, FifteenDigitsAndAFourDigitExponentIn23Characters)
{
    // The fixed width comes from one place for a minus sign or a space, 16 for the digits with
    // their point, and 6 for the exponent: 1 + 16 + 6 = 23. The cases cover both signs, zero, and
    // exponents of one to three digits.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {150, " 1.50000000000000E+0002"},       {0, " 0.00000000000000E+0000"},
        {-150, "-1.50000000000000E+0002"},      {0.1, " 1.00000000000000E-0001"},
        {1e300, " 1.00000000000000E+0300"},     {123456789012.5, " 1.23456789012500E+0011"},
        {-0.000123, "-1.23000000000000E-0004"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xmlNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(xmlNumberText(c.value).size(), 23);
    }
}

TEST(ExportNames, AProductNumberBecomesOneSafeFileName)
{
    // A character that is not kept becomes "_" and two hex digits for each of its UTF-8 bytes, so
    // "Ø" gives "_C3_98". Only a dot at the start is escaped, and an empty number still gets a
    // name.
    const struct
    {
        QString number;
        QString stem;
    } cases[] = {
        {u"K-100"_s, u"K-100"_s}, {u"K'10/A"_s, u"K_2710_2FA"_s}, {u"../../etc"_s, u"_2E._2F.._2Fetc"_s},
        {u"a_b"_s, u"a_5Fb"_s},   {u"Ø 1"_s, u"_C3_98_201"_s},    {QString(), u"_"_s},
        {u"%41"_s, u"_2541"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeFileStem(c.number), c.stem) << c.number.toStdString();
        EXPECT_FALSE(safeFileStem(c.number).contains(u'/'));
    }
    // The underscore is escaped too, which keeps the names apart: "a/b" becomes "a_2Fb", while a
    // number that is literally "a_2Fb" becomes "a_5F2Fb". Without this one product page would
    // overwrite another.
    EXPECT_NE(safeFileStem(u"a/b"_s), safeFileStem(u"a_2Fb"_s));
    EXPECT_EQ(linkTo(u"_2541.htm"_s), QByteArray("_2541.htm"));
}

TEST(ExportTexts, HtmlEscapesAndEncodesLatin1)
{
    // What Latin-1 lacks is written as a numeric reference. The emoji takes two UTF-16 units in
    // the string but must give a single reference, 128512.
    EXPECT_EQ(htmlText(u"Rør & <b> \"x\" é ₂ 😀"_s),
              QByteArray("R\xF8r &amp; &lt;b&gt; &quot;x&quot; \xE9 &#8322; &#128512;"));
    // The XML text is UTF-8 and drops the control character, which XML 1.0 does not allow even as
    // a reference. Quotes may stand as they are between tags.
    EXPECT_EQ(xmlText(u"a & <b> ø\x01 \"q\""_s), QByteArray("a &amp; &lt;b&gt; \xC3\xB8 \"q\""));
    // A field is quoted only when its contents need it: for a separator, a quote or a line break.
    EXPECT_EQ(csvField(u"plain"_s), QByteArray("plain"));
    EXPECT_EQ(csvField(u"a;b"_s), QByteArray("\"a;b\""));
    EXPECT_EQ(csvField(u"si \"hei\""_s), QByteArray("\"si \"\"hei\"\"\""));
    EXPECT_EQ(csvField(u"to\nlinjer"_s), QByteArray("\"to\nlinjer\""));
}

// Fills the register with three products: one with odd characters and a weight, one plain, and one
// with a large price. The numbers are small enough to check the totals by hand.
class ExportTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        // The base may have skipped the test, and its return does not end this function.
        if (IsSkipped())
            return;
        addProduct(kOddNumber, kOddText, 2.6, 10, 1234.5, u"m"_s, kOddInternal);
        Table& p = dm->VareRegister;
        ASSERT_TRUE(rules::FinnVareNr(*dm, kOddNumber));
        ASSERT_TRUE(tableops::editRecord(p));
        p.setValue(u"Notat"_s, u"Linje 1\nLinje <2> & ₂"_s);
        ASSERT_TRUE(tableops::saveRecord(p));
        // The weight row names no product, so it is added while the register stands on the odd
        // product. The XML test expects 0.1 there and zero for B-2.
        add(dm->VareTable2, [](Table& t) { t.setValue(u"Vekt"_s, 0.1); });
        addProduct(u"B-2"_s, u"Plain"_s, 3, 0.1, 0);
        addProduct(u"C-3"_s, u"Dyr"_s, 0, 0, 123456789012.5, u"stk"_s);
        // Leaves the cursor at the first product rather than at the one added last.
        p.first();
        folder = home.file(u"export"_s);
        QDir().mkpath(folder);
    }

    QString folder;
};

TEST_P(ExportTest, HtmlCatalogueMatchesItsGoldenPagesAndDeclaresWhatItWrites)
{
    Table& p = dm->VareRegister;
    const QStringList registers{u"Tavlorinken"_s, QString(), u"Elektro & Co"_s};
    // Places the cursor on a product other than the first, so the check after the export can tell
    // a restored cursor from one left at the start.
    ASSERT_TRUE(rules::FinnVareNr(*dm, kOddNumber));
    int calls = 0;
    // The progress function always returns true here, which lets the export run on. Returning
    // false cancels it, as the last test shows.
    ASSERT_TRUE(writeCatalogueIndex(p, registers, folder, [&](int, int) { return ++calls > 0; }));
    EXPECT_GT(calls, 0);
    EXPECT_EQ(p.field(u"Varenr"_s).asString(), kOddNumber); // the cursor is back where it stood

    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{u"B-2.htm"_s, u"C-3.htm"_s, u"K_2710_2FA.htm"_s, u"Tavlorinken.htm"_s,
                                  u"alias.htm"_s, u"blank.htm"_s, u"index.html"_s}));
    expectGolden(folder + u"/Tavlorinken.htm"_s, u"catalogue_list.htm"_s);
    expectGolden(folder + u"/K_2710_2FA.htm"_s, u"catalogue_product.htm"_s);
    expectGolden(folder + u"/alias.htm"_s, u"catalogue_alias.htm"_s);
    expectGolden(folder + u"/index.html"_s, u"catalogue_index.html"_s);
    expectGolden(folder + u"/blank.htm"_s, u"catalogue_blank.htm"_s);

    const QByteArray page = readAll(folder + u"/K_2710_2FA.htm"_s);
    EXPECT_TRUE(page.contains("charset=iso-8859-1"));
    // The page is decoded as the character set it declares. If it were written in another
    // encoding, the Norwegian letters would not match.
    const QString decoded = QString::fromLatin1(page);
    EXPECT_TRUE(decoded.contains(u"Rør &amp; &quot;kabel&quot; &lt;5&gt;; æøå</B>"_s));
    EXPECT_TRUE(decoded.contains(u"&#8322;"_s));
    EXPECT_TRUE(decoded.contains(u"<B>kr 1234,5</B>"_s));
    EXPECT_TRUE(
        readAll(folder + u"/Tavlorinken.htm"_s).contains("<a href=\"K_2710_2FA.htm\" target=\"detalj\">"));
}

TEST_P(ExportTest, XmlPriceFileIsWellFormedAndReadsBackAsStored)
{
    const QString path = folder + u"/priser.xml"_s;
    ASSERT_TRUE(writeXmlPriceFile(dm->VareRegister, productWeights(dm->VareTable2), path));
    expectGolden(path, u"prices.xml"_s);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QList<QMap<QString, QString>> products;
    QString element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == u"vare"_s)
                products.append(QMap<QString, QString>());
        } else if (xml.isCharacters() && !xml.isWhitespace() && !products.isEmpty()) {
            // The reader may deliver one text in several pieces, so they are joined under the
            // element started last. Whitespace between the tags is skipped, or the line breaks and
            // tabs would be added to the values.
            products.last()[element] += xml.text().toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(products.size(), 3);
    EXPECT_EQ(products[2][u"varenr"_s], kOddNumber); // in product number order
    EXPECT_EQ(products[2][u"tekst"_s], kOddText);
    EXPECT_EQ(products[2][u"tekst2"_s], kOddInternal);
    EXPECT_EQ(products[2][u"utpris"_s], u" 1.23450000000000E+0003"_s);
    EXPECT_EQ(products[2][u"vekt"_s], u" 1.00000000000000E-0001"_s);
    EXPECT_EQ(products[0][u"vekt"_s], u" 0.00000000000000E+0000"_s);
    EXPECT_EQ(products[1][u"utpris"_s], u" 1.23456789012500E+0011"_s);
    // Reading as XML hides the layout, so the tabs, the leading space of the number and the CR LF
    // are checked in the raw bytes.
    EXPECT_TRUE(readAll(path).contains("\t\t<utpris> 1.23450000000000E+0003</utpris>\r\n"));
}

TEST_P(ExportTest, CsvListsQuoteWhatNeedsItAndReadBack)
{
    const QString prices = folder + u"/varer.csv"_s;
    const QString stock = folder + u"/varelager.csv"_s;
    ASSERT_TRUE(writePriceListCsv(dm->VareRegister, prices));
    ASSERT_TRUE(writeStockListCsv(dm->VareRegister, stock));
    expectGolden(prices, u"prices.csv"_s);
    expectGolden(stock, u"stock.csv"_s);

    const QList<QStringList> priceRows = readCsv(readAll(prices));
    // A heading and three products. The stock list has one row more, for its total.
    ASSERT_EQ(priceRows.size(), 4);
    EXPECT_EQ(priceRows[0],
              (QStringList{u"Varenummer"_s, u"Tekst"_s, u"Utpris"_s, u"Pålager"_s, u"Enhet"_s}));
    EXPECT_EQ(priceRows[3], (QStringList{kOddNumber, kOddText, u"1234,5"_s, u"2,6"_s, u"m"_s}));
    const QList<QStringList> stockRows = readCsv(readAll(stock));
    ASSERT_EQ(stockRows.size(), 5);
    EXPECT_EQ(stockRows[1], (QStringList{u"B-2"_s, u"Plain"_s, u"0,1"_s, u"3"_s, u"stk"_s}));
    // The total is quantity times cost over the products: 2.6 x 10 + 3 x 0.1 + 0 = 26.3, written
    // alone on the last line with two decimals and a point, unlike the decimal commas in the rows.
    EXPECT_EQ(stockRows[4], QStringList{u"26.30"_s});
}

TEST_P(ExportTest, AFileThatCannotBeWrittenIsReportedOnceAndLeavesNothing)
{
    script.ok();
    // The folder in this path does not exist, so the file cannot be created.
    const QString missing = folder + u"/finnes-ikke/varer.csv"_s;
    EXPECT_FALSE(writePriceListCsv(dm->VareRegister, missing));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].caption, u"FEIL"_s);
    EXPECT_TRUE(
        script.asked()[0].texts.value(0).startsWith(u"Feil under oppretting av ny fil: varer.csv  ("_s));
    EXPECT_FALSE(QFile::exists(missing));

    // A cancelled export leaves the file it would have replaced.
    const QString kept = folder + u"/priser.xml"_s;
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("gammel");
    old.close();
    // The progress function refuses to go on, so the export reports failure and the old contents
    // must still be there.
    EXPECT_FALSE(writeXmlPriceFile(dm->VareRegister, {}, kept, [](int, int) { return false; }));
    EXPECT_EQ(readAll(kept), QByteArray("gammel"));
    // The folder holds only the old file, so neither attempt left a partial or temporary one
    // behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"priser.xml"_s});
    // Still the one message from the first attempt: cancelling is the user's own choice and shows
    // no error.
    EXPECT_EQ(script.asked().size(), 1);
}

TAV_TRADE_STORES(ExportTest);

} // namespace
} // namespace tav::test
