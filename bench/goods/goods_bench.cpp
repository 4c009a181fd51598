// The product exports, the register search and the withdrawal sum line on a large register, each beside
// the same work done from one SQL query.
// Usage: bench_goods [products (100000)] [withdrawals (100000)] [rounds (3)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.

#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/transaction.h"
#include "data/table/valueformat.h"
#include "goods/htmlcatalogue.h"
#include "goods/pricefiles.h"
#include "goods/productsearch.h"
#include "goods/withdrawalwork.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace tav;

namespace {

// The text carries æøå, & and angle brackets, so the XML and HTML writers have characters to
// escape and to encode in more than one byte. The number in brackets is the product's own: i = 100
// gives "3x3 mm²" (100 % 97) and "<100>". The search in main relies on this marker to match
// exactly one product.
QString productText(int i)
{
    return u"Kabel PFSP 3x%1 mm² æøå & <%2>"_s.arg(i % 97).arg(i);
}

// Each table gets one transaction around its rows, and the inner block ends the first guard before
// the second begins. With withdrawals to write, products must be at least 1, because the
// withdrawal loop takes a remainder by it.
void fill(TDataFiler& dm, int products, int withdrawals)
{
    table::Table& p = dm.VareRegister;
    {
        table::Transaction guard(p);
        for (int i = 0; i < products; ++i) {
            p.append();
            // Padding to six digits makes text order equal number order up to V999999: product 42
            // becomes V000042, which sorts before V000100.
            p.setValue(u"Varenr"_s, u"V%1"_s.arg(i, 6, 10, QChar(u'0')));
            p.setValue(u"Tekst"_s, productText(i));
            p.setValue(u"Interntekst"_s, u"Hylle %1; \"rad\""_s.arg(i % 40));
            // The remainder is taken first, in whole numbers, then divided as a double: i = 1234
            // gives 234 / 10.0 = 23.4. Dividing by 7 on the next line gives 33.428..., so the
            // exports have long decimals to format.
            p.setValue(u"Kostpris"_s, i % 1000 / 10.0);
            p.setValue(u"Utpris"_s, i % 1000 / 7.0);
            p.setValue(u"PaaLager"_s, double(i % 13));
            p.setValue(u"Enhet"_s, u"stk"_s);
            p.setValue(u"Notat"_s, u"Notat for vare %1"_s.arg(i));
            p.post();
        }
        guard.commit();
    }
    table::Table& g = dm.VareTable;
    table::Transaction guard(g);
    for (int i = 0; i < withdrawals; ++i) {
        g.append();
        // Withdrawals wrap around the register, so each number exists there: with 100000 products,
        // withdrawals 5 and 100005 both take from V000005.
        g.setValue(u"VARENR"_s, u"V%1"_s.arg(i % products, 6, 10, QChar(u'0')));
        g.setValue(u"SUM"_s, i % 500 / 4.0);
        // Quantities are whole numbers from 1 to 9. Their sums are therefore exact in a double,
        // and main can compare two totals with != without a tolerance.
        g.setValue(u"ANTALL"_s, double(i % 9 + 1));
        g.post();
    }
    guard.commit();
}

// Takes a null-terminated UTF-16 name and quotes it as an SQL identifier, which keeps the mixed
// case of names such as Varenr on PostgreSQL.
QString q(const char16_t* name)
{
    return table::Connection::quote(QString::fromUtf16(name));
}

// The products in number order from one query, each row handed on as texts the way the fields show them.
struct RawProduct
{
    QString varenr, tekst, interntekst, notat, enhet;
    double kostpris = 0, utpris = 0, paaLager = 0;
};

// The same row object is refilled for each record, so perRow must use or copy the texts before it
// returns; a kept reference would show a later product.
void rawProducts(table::Table& products, const std::function<void(const RawProduct&)>& perRow)
{
    table::Connection& c = products.connection();
    // The column order here fixes the indexes 0 to 7 read below. Adding or moving a column means
    // changing both places.
    const QString sql = u"SELECT "_s + q(u"Varenr") + u", "_s + q(u"Tekst") + u", "_s + q(u"Interntekst") +
                        u", "_s + q(u"Notat") + u", "_s + q(u"Enhet") + u", "_s + q(u"Kostpris") + u", "_s +
                        q(u"Utpris") + u", "_s + q(u"PaaLager") + u" FROM "_s +
                        c.qualified(products.tableName()) + u" ORDER BY "_s + q(u"Varenr");
    RawProduct row;
    // A NULL column comes out as an empty text or as 0, because QVariant converts it that way.
    c.run(sql, {}, [&](const QSqlQuery& r) {
        row.varenr = r.value(0).toString();
        row.tekst = r.value(1).toString();
        row.interntekst = r.value(2).toString();
        row.notat = r.value(3).toString();
        row.enhet = r.value(4).toString();
        row.kostpris = r.value(5).toDouble();
        row.utpris = r.value(6).toDouble();
        row.paaLager = r.value(7).toDouble();
        perRow(row);
    });
}

// WriteOnly truncates, so each round replaces the file of the round before instead of growing it.
// The file is closed when f goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Builds the whole file in memory. Weight is written as 0 for each product, with no lookup, while
// the export it is compared with also gets weights from VareTable2.
QByteArray rawXml(table::Table& products)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<varer>\r\n";
    rawProducts(products, [&](const RawProduct& p) {
        out += "\t<vare>\r\n\t\t<varenr>" + goods::xmlText(p.varenr) + "</varenr>\r\n\t\t<tekst>" +
               goods::xmlText(p.tekst) + "</tekst>\r\n\t\t<tekst2>" + goods::xmlText(p.interntekst) +
               "</tekst2>\r\n\t\t<utpris>" + goods::xmlNumberText(p.utpris).toLatin1() +
               "</utpris>\r\n\t\t<vekt>" + goods::xmlNumberText(0).toLatin1() + "</vekt>\r\n\t</vare>\r\n";
    });
    return out + "</varer>\r\n";
}

QByteArray rawCsv(table::Table& products)
{
    // The text starts with the UTF-8 byte order mark, and å is spelled as its two bytes. A hex
    // escape runs on through following hex digits; it ends correctly here because V and l are not
    // such digits.
    QByteArray out = "\xEF\xBB\xBFVarenummer;Tekst;Utpris;P\xC3\xA5lager;Enhet\r\n";
    rawProducts(products, [&](const RawProduct& p) {
        out += goods::csvField(p.varenr) + ';' + goods::csvField(p.tekst) + ';' +
               table::generalNumber(p.utpris).toUtf8() + ';' + table::generalNumber(p.paaLager).toUtf8() +
               ';' + goods::csvField(p.enhet) + "\r\n";
    });
    return out;
}

// Makes only the table rows, not a complete page. The colour flips per product, starting with
// white, and each link uses productPageName, the same function that names the files in
// rawProductPages, so the two agree.
QByteArray rawListPage(table::Table& products)
{
    QByteArray out;
    bool odd = true;
    rawProducts(products, [&](const RawProduct& p) {
        const QByteArray colour = odd ? "#FFFFFF" : "#E6E6E6";
        odd = !odd;
        out += "<tr>\n<th valign=\"bottom\" width=\"15%\" bgcolor=\"" + colour +
               "\">\n<p align=\"left\"><a href=\"" + goods::linkTo(goods::productPageName(p.varenr)) +
               "\" target=\"detalj\"><font color=\"#000000\">" + goods::htmlText(p.varenr) +
               "</font></p></th>\n<th valign=\"top\" width=\"70%\" bgcolor=\"" + colour +
               "\">\n<p align=\"left\"><font color=\"#000000\">" + goods::htmlText(p.tekst) +
               "</font></p></th>\n<th valign=\"bottom\" width=\"15%\" bgcolor=\"" + colour +
               "\">\n<p align=\"right\"><font color=\"#000000\">" +
               goods::htmlText(table::generalNumber(p.utpris)) + "</font></p></th>\n</tr>\n";
    });
    return out;
}

// The product pages from one query, each written as its own file like the catalogue does.
void rawProductPages(table::Table& products, const QString& folder)
{
    // A single query feeds all the files; each page is complete in memory before it is written, so
    // no product costs a query of its own.
    rawProducts(products, [&](const RawProduct& p) {
        QByteArray page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD>\n<TITLE>" +
                          goods::htmlText(p.varenr) + "</TITLE>\n<B>" + goods::htmlText(p.tekst) +
                          "</B>\n<B>kr " + goods::htmlText(table::generalNumber(p.utpris)) +
                          "</B>\n<IMG SRC=\"" + goods::linkTo(goods::safeFileStem(p.varenr) + u".jpg"_s) +
                          "\">\n" + goods::htmlText(p.notat) + "</BODY></HTML>\n";
        // The catalogue's pages carry more fixed lines; pad to the same size so the files weigh the same.
        page += QByteArray(880, ' ');
        writeBytes(QDir(folder).filePath(goods::productPageName(p.varenr)), page);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int products = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int withdrawals = argc > 2 ? std::atoi(argv[2]) : 100000;
    // atoi gives 0 for text that is not a number, and max lifts 0 or a negative count to 1, so
    // there is at least one measurement to report.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

    bench::BenchFirm firm;
    TDataFiler& dm = firm.data();
    if (!firm.open({&dm.VareRegister, &dm.VareTable2, &dm.VareTable}))
        return 1;

    // Filling is timed only for the message below and enters none of the comparisons.
    const double fillMs = bench::timedMs([&] { fill(dm, products, withdrawals); });
    std::printf("%s: %d products, %d withdrawals written in %.1f s\n", firm.backendName(), products,
                withdrawals, fillMs / 1000.0);

    table::Table& p = dm.VareRegister;
    const QString out = firm.path(u"out"_s);
    const QString html = out + u"/html"_s;
    const QString rawHtml = out + u"/rawhtml"_s;
    // mkpath also creates the parent folder out, which the XML and CSV files need.
    QDir().mkpath(html);
    QDir().mkpath(rawHtml);
    bench::Comparison catalogue{"HTML catalogue (all pages)", {}, {}};
    bench::Comparison listPage{"HTML list page", {}, {}};
    bench::Comparison xml{"XML price file", {}, {}};
    bench::Comparison csv{"CSV price list", {}, {}};
    bench::Comparison search{"search near the end", {}, {}};
    bench::Comparison sums{"withdrawal sum line", {}, {}};
    int progressCalls = 0;
    // The counter is raised before it is tested, so the callback returns true from the first call
    // on, and the total is printed at the end.
    const goods::ExportProgress progress = [&](int, int) { return ++progressCalls > 0; };
    // With 100000 products this is "<99997>", the third product from the end. The brackets keep it
    // from matching part of a longer number or a Varenr. It takes at least 3 products: with fewer
    // the number is negative, nothing matches, and the check after the search ends the run.
    const QString needle = u"<%1>"_s.arg(products - 3);
    for (int r = 0; r < rounds; ++r) {
        // The whole catalogue writes a file per product: once is enough to see its weight.
        if (r == 0)
            catalogue.time([&] { goods::writeRegisterCatalogue(p, html, progress); },
                           [&] {
                               writeBytes(rawHtml + u"/list.htm"_s, rawListPage(p));
                               rawProductPages(p, rawHtml);
                           });
        listPage.time([&] { goods::writeListPage(p, html, progress); },
                      [&] { writeBytes(rawHtml + u"/list.htm"_s, rawListPage(p)); });
        xml.time(
            [&] {
                // The weights are collected inside the timed part, so their cost counts as part of
                // the export.
                goods::writeXmlPriceFile(p, goods::productWeights(dm.VareTable2), out + u"/priser.xml"_s,
                                         progress);
            },
            [&] { writeBytes(out + u"/rawpriser.xml"_s, rawXml(p)); });
        csv.time([&] { goods::writePriceListCsv(p, out + u"/varer.csv"_s, progress); },
                 [&] { writeBytes(out + u"/rawvarer.csv"_s, rawCsv(p)); });

        // The search leaves the table standing on its hit. Going back to the first row gives each
        // round the same start; otherwise round two would begin near the end.
        p.first();
        bool found = false;
        QVariant hit;
        search.time(
            [&] {
                found = goods::searchProducts(p, {needle, false, true});
            },
            [&] {
                table::Connection& c = p.connection();
                // Only the columns are put in upper case; the needle has no letters, so it needs
                // no conversion. The pattern is bound three times, once per placeholder, and the
                // ordering with LIMIT 1 picks the lowest matching number.
                hit =
                    c.scalar(u"SELECT "_s + q(u"Varenr") + u" FROM "_s + c.qualified(p.tableName()) +
                                 u" WHERE upper("_s + q(u"Varenr") + u") LIKE ? OR upper("_s + q(u"Tekst") +
                                 u") LIKE ? OR upper("_s + q(u"Interntekst") + u") LIKE ? ORDER BY "_s +
                                 q(u"Varenr") + u" LIMIT 1"_s,
                             {u"%"_s + needle + u"%"_s, u"%"_s + needle + u"%"_s, u"%"_s + needle + u"%"_s});
            });
        // Both ways must land on the same product, or the times would compare different work. The
        // table's current row is read as the result of the search.
        if (!found || p.field(u"Varenr"_s).asString() != hit.toString()) {
            std::printf("search found %s, the query %s\n", qPrintable(p.field(u"Varenr"_s).asString()),
                        qPrintable(hit.toString()));
            return 1;
        }

        // Refreshing here, before the timer starts, keeps its cost out of the sum line's time.
        dm.VareTable.refresh();
        goods::WithdrawalSums s;
        double pieces = 0;
        sums.time([&] { s = goods::sumWithdrawals(dm.VareTable); },
                  [&] {
                      table::Connection& g = dm.VareTable.connection();
                      g.run(u"SELECT SUM("_s + q(u"ANTALL") + u"), SUM("_s + q(u"TOTAL") + u") FROM "_s +
                                g.qualified(dm.VareTable.tableName()),
                            {}, [&](const QSqlQuery& row) { pieces = row.value(0).toDouble(); });
                  });
        // An exact comparison works because the quantities are small whole numbers: 100000 rows of
        // at most 9 stay below 900001, far inside what a double holds exactly.
        if (pieces != s.pieces)
            return 1;
    }
    std::printf("(median of %d rounds; %d progress calls)\n", rounds, progressCalls);
    for (const bench::Comparison* c : {&catalogue, &listPage, &xml, &csv, &search, &sums})
        c->report("one query");
    return 0;
}
