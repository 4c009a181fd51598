/*
 * Prints the postings through the shared Prnproc: printer choice, list start, heading, then one
 * line per row, with a new page and heading whenever PrintLine reports false.
 */
#include "postingprint.h"

#include "core/settings.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "print/prnproc.h"
#include "print/tableprint.h"

using namespace Qt::StringLiterals;

namespace tav::bookkeeping {

namespace {

void printHeading(Prnproc& p, const QString& title, const QString& columns)
{
    p.PrintLine(title);
    p.PrintLine(QString());
    p.SetBold(true);
    p.PrintLine(columns);
    p.SetBold(false);
}

} // namespace

bool printPostingList(table::Table& postings, const QString& title)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    p.setLandscape(true);
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Posteringliste"_s);
    p.PrintPageHeader();
    const QString columns = tableListHeading(postings);
    printHeading(p, title, columns);
    {
        table::DetachedControls detached(postings);
        const int rows = postings.recordCount();
        for (int row = 0; row < rows; ++row) {
            // The row is not printed again after a false, so the next page goes on with the
            // following one. The test on the last row keeps a list that just fills its page from
            // ending with a page of headings alone.
            if (!p.PrintLine(tableListLine(postings, row)) && row + 1 < rows) {
                p.NewListPage();
                printHeading(p, title, columns);
            }
        }
    }
    p.EndList();
    return true;
}

} // namespace tav::bookkeeping
