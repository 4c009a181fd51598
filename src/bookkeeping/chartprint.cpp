/*
 * Prints the chart of accounts as a list in fixed columns. The accounts of the view are first read
 * into finished text lines, and these are then sent to the printer page by page with the heading
 * repeated.
 */
#include "chartprint.h"

#include "core/settings.h"
#include "core/typedtext.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

namespace {

void printHeading(Prnproc& p, bool sums)
{
    p.canvas().setFontStyle(true, false, true, false);
    // The widths match the account lines: 40 is 5 + 5 + 30, and the two captions fill 12
    // characters each, like the amounts below them.
    p.PrintLine(PadRight(u"RF   nr.  tekst"_s, 40) + (sums ? u"         sum    budsjett"_s : QString()));
    p.canvas().setFontStyle(false, false, false, false);
}

} // namespace

bool printChartOfAccounts(table::Table& accounts, const std::function<bool()>& withSums)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    const bool sums = withSums();
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Kontoplan"_s);
    p.PrintPageHeader();
    printHeading(p, sums);
    table::DetachedControls detached(accounts);
    QStringList fields{u"GRUPPE1"_s, u"KONTONR"_s, u"KONTONAVN"_s, u"KONTOSUM"_s, u"KONTOBUDSJ"_s};
    QStringList lines;
    accounts.readInOrder(
        accounts.isFiltered() ? accounts.filter() : QString(), fields, [&](const std::vector<QVariant>& v) {
            QString line = PadRight(v[0].toString(), 5) +
                           PadRight(v[1].isNull() ? QString() : numberText(v[1].toDouble()), 5) +
                           PadRight(v[2].toString(), 30);
            if (sums)
                line += FormatNumber(12, 2, v[3].toDouble()) + FormatNumber(12, 2, v[4].toDouble());
            lines << line;
        });
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A false from PrintLine leads to a new page, except after the last line; otherwise the
        // list could end in a page with a heading and no accounts.
        if (!p.PrintLine(lines[i]) && i + 1 < lines.size()) {
            p.NewListPage();
            printHeading(p, sums);
        }
    }
    p.EndList();
    return true;
}

} // namespace tav::bookkeeping
