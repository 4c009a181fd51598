/*
 * Prints the withdrawal list and the stock list as fixed-width text through the shared list
 * printer. Both take the same path: set up the printer, start the list with its title and date,
 * print the column heading, walk the products, add a sum where prices are shown, and end the list.
 * The heading and the line of a list are built separately from the same column widths, so a width
 * changed in one must be changed in the other.
 */
#include "goodsprint.h"

#include "core/messages.h"
#include "core/settings.h"
#include "data/table/table.h"
#include "data/table/valueformat.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"
#include "productwalk.h"

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

using table::Table;

QString text(const Table& t, const QString& field)
{
    return t.field(field).asString();
}

// A number as the register shows it ("0.00", decimal comma, no currency).
QString twoDecimals(const Table& t, const QString& field)
{
    return table::formatNumber(u"0.00"_s, t.field(field).asFloat());
}

// A thin rule just above the current line's bottom, across the page.
void rule()
{
    // The left margin serves as the right margin too. The rule follows the current Y, so it lands
    // under a line just printed or above the one about to be printed, depending on when this is
    // called.
    Prnproc& p = prnproc();
    const ListState& s = p.state();
    PaintTarget& canvas = p.canvas();
    canvas.drawLine(QPoint(s.LeftMargin, s.Y - 1), QPoint(canvas.pageWidth() - s.LeftMargin, s.Y - 1));
}

void boldHeading(const QString& heading)
{
    Prnproc& p = prnproc();
    p.SetBold(true);
    p.PrintLine(heading);
    rule();
    p.SetBold(false);
}

void beginList(const QString& title)
{
    Prnproc& p = prnproc();
    p.BeginList(settings().readString(u"Firma_Navn"_s), title);
    p.PrintPageHeader();
    p.PrintLine(u"Dato:"_s + QDate::currentDate().toString(u"dd.MM.yyyy"_s));
    p.PrintLine(QString());
}

// Prints one line, on a new page under the heading when the page is full; a rule above every third.
void printCounted(const QString& line, int& printed, const std::function<void()>& pageHeading)
{
    Prnproc& p = prnproc();
    if (++printed % 3 == 0)
        rule();
    // PrintLine returns false when the line found no room, so the same line is printed again once
    // the new page has its heading.
    if (!p.PrintLine(line)) {
        p.NewListPage();
        pageHeading();
        p.PrintLine(line);
    }
}

} // namespace

QString withdrawalListHeading(bool withPrices)
{
    // With prices the columns take 2 + 13 + 14 + 10 + 5 + 14 + 2 characters, which puts the text
    // at offset 60, as in withdrawalListLine.
    return withPrices ? u"  varenr                  sum    antall enh.         total  tekst"_s
                      : u"  varenr           antall enh.  tekst"_s;
}

QString withdrawalListLine(const Table& t, bool withPrices)
{
    // The mark for AVLEST takes two characters whether set or not, so the columns stay in line.
    QString line =
        (t.field(u"AVLEST"_s).asBoolean() ? u"x "_s : u"  "_s) + PadRight(text(t, u"VARENR"_s), 13);
    if (withPrices)
        line += PadLeft(text(t, u"SUM"_s), 14);
    line += PadLeft(text(t, u"ANTALL"_s), 10) + u" "_s + PadRight(text(t, u"ENHET"_s), 4);
    if (withPrices)
        line += PadLeft(text(t, u"TOTAL"_s), 14);
    return line + u"  "_s + text(t, u"TEKST1"_s);
}

bool printWithdrawalList(Table& goods, const QString& caption, bool withPrices)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    beginList(caption);
    const auto heading = [withPrices] { boldHeading(withdrawalListHeading(withPrices)); };
    heading();
    const QString indent(withPrices ? 60 : 46, u' ');
    double total = 0;
    int printed = 0;
    walkProducts(goods, {}, [&](const Table& t) {
        total += t.field(u"TOTAL"_s).asFloat();
        printCounted(withdrawalListLine(t, withPrices), printed, heading);
        const QString second = text(t, u"TEKST2"_s);
        // The second text line is not counted, which keeps the rules in step with products, so it
        // needs its own page change.
        if (!second.isEmpty() && !p.PrintLine(indent + second)) {
            p.NewListPage();
            heading();
            p.PrintLine(indent + second);
        }
        return true;
    });
    if (withPrices) {
        p.PrintLine(QString());
        // The width 58 makes the sum end where the TOTAL column ends.
        p.PrintLine(FormatNumber(58, 2, total));
    }
    p.EndList();
    return true;
}

QString stockListHeading(bool pickingList)
{
    if (pickingList)
        return PadRight(u"varenr"_s, 13) + PadRight(u"tekst"_s, 31) + PadLeft(u"antall"_s, 10) + u" enh."_s;
    return PadRight(u"varenr"_s, 13) + PadRight(u"tekst"_s, 31) + PadLeft(u"kostpris"_s, 15) +
           PadLeft(u"antall"_s, 10) + u" "_s + PadRight(u"enh."_s, 5) + PadLeft(u"sum"_s, 12);
}

QString stockListLine(const Table& t, bool pickingList)
{
    QString line = PadRight(text(t, u"Varenr"_s), 13) + PadRight(text(t, u"Tekst"_s), 30) + u" "_s;
    if (!pickingList)
        line += PadLeft(twoDecimals(t, u"Kostpris"_s), 15);
    line += PadLeft(twoDecimals(t, u"PaaLager"_s), 10) + u" "_s + PadRight(text(t, u"Enhet"_s), 5);
    if (pickingList)
        return line + u"  ________________"_s;
    // The stock is rounded to a whole number before it is multiplied: 2.4 in stock at 10.00 gives
    // 20.00, though the quantity column shows two decimals. The sum in printStockList repeats this
    // formula, so that it equals the lines above it.
    const double amount = std::round(t.field(u"PaaLager"_s).asFloat()) * t.field(u"Kostpris"_s).asFloat();
    return line + FormatNumber(12, 2, amount);
}

bool printStockList(Table& products, bool pickingList)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    const bool all = askYesNo(u"Ta med varer som ikke er på lager"_s);
    beginList(u"Varelager: "_s + products.databaseName());
    // The font is set inside the heading, so each new page of the picking list sets it again.
    const auto heading = [&p, pickingList] {
        if (pickingList) {
            p.state().BodySize = 10;
            p.UseBodyFont();
        }
        boldHeading(stockListHeading(pickingList));
    };
    heading();
    double total = 0;
    int printed = 0;
    walkProducts(products, {}, [&](const Table& t) {
        // Returning true skips a product with zero or negative stock and lets the walk go on.
        if (!all && t.field(u"PaaLager"_s).asFloat() <= 0)
            return true;
        total += std::round(t.field(u"PaaLager"_s).asFloat()) * t.field(u"Kostpris"_s).asFloat();
        printCounted(stockListLine(t, pickingList), printed, heading);
        return true;
    });
    if (!pickingList) {
        p.PrintLine(QString());
        p.SetBold(true);
        // The label is 22 characters and the number 65, together 87, the full width of a line with
        // prices.
        p.PrintLine(u"Sum KOSTPRIS varelager"_s + FormatNumber(65, 2, total));
        p.SetBold(false);
    }
    p.EndList();
    return true;
}

} // namespace tav::goods
