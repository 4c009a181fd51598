#include "payprint.h"

#include "print/painttarget.h"
#include "print/prnproc.h"

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// Window pixels per printer inch: the sheet is laid out for a 100-pixel inch and scaled to the printer.
constexpr double kLayoutDpi = 100;
// Two sheets go on a page, the second this many layout pixels below the first.
constexpr int kSheetStep = 440;

void beginSheets()
{
    Prnproc& p = prnproc();
    p.BeginList(rules::PaySettings::fromSettings().firmName, u"Lønnsberegning"_s);
    p.PrintPageHeader();
}

// The layout on the printer page: scaled to its resolution, its left edge on the left margin and its
// top under the page header.
PaySheetLayout printLayout()
{
    Prnproc& p = prnproc();
    const PaySheetLayout scaled = PaySheetLayout().scaled(p.canvas().dpi() / kLayoutDpi);
    return scaled.moved(p.state().LeftMargin - (scaled.L - scaled.dx), p.state().Y - scaled.top());
}

int sheetStep()
{
    return int(kSheetStep * prnproc().canvas().dpi() / kLayoutDpi);
}

} // namespace

std::vector<PaySheet> allPaySheets(const table::Table& timer, const table::Table& km,
                                   const table::Table& ansatt, int year, int month,
                                   const rules::PaySettings& settings)
{
    std::vector<PaySheet> sheets;
    for (const rules::Employee& e : rules::allEmployees(ansatt))
        sheets.push_back({e, rules::computePayBasis(timer, km, e, year, month, settings), month, year});
    return sheets;
}

bool printPaySheet(const PaySheet& sheet, const rules::PaySettings& settings)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    beginSheets();
    drawPaySheet(p.canvas(), printLayout(), sheet, settings);
    p.EndList();
    return true;
}

bool printPaySheets(const std::vector<PaySheet>& sheets, const rules::PaySettings& settings, int month,
                    int year)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    beginSheets();
    const PaySheetLayout first = printLayout();
    rules::WageCosts costs;
    int onPage = 0;
    for (const PaySheet& sheet : sheets) {
        if (onPage == 2) {
            p.NewListPage();
            onPage = 0;
        }
        drawPaySheet(p.canvas(), first.moved(0, onPage * sheetStep()), sheet, settings);
        costs.add(sheet.basis);
        ++onPage;
    }
    costs.finish(settings);
    if (!sheets.empty())
        p.NewListPage();
    // Below the place of the last page's sheets while it fits inside the printable area, else at the top.
    PaySheetLayout summary = first.moved(0, onPage * sheetStep());
    if (summary.Y[20] - summary.dy > p.PageEnd())
        summary = first;
    drawWageCosts(p.canvas(), summary, costs, month, year,
                  !sheets.empty() && sheets.back().employee.salaried);
    p.EndList();
    return true;
}

} // namespace tav
