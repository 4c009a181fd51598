/*
 * Prints the two statistics through the shared list printer. Both follow the same order: printer
 * choice, BeginList, page header, heading, figures, chart, EndList. printChart relies on the
 * list's current position, so whatever is drawn directly on the canvas must first be passed with
 * LineFeed.
 */
#include "statisticsprint.h"

#include "chartdata.h"
#include "chartprint.h"
#include "core/settings.h"
#include "overviewdrawing.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The chart across the page under the last line, on a page of its own when too little room is left.
void printChart(const ChartData& chart)
{
    Prnproc& p = prnproc();
    PaintTarget& c = p.canvas();
    // Whole pixels per millimetre, rounded down: 300 dpi gives 3000 / 254 = 11, and the chart is
    // then 95 * 11 = 1045 pixels high.
    const int mm = c.dpi() * 10 / 254;
    const int height = 95 * mm;
    if (p.state().Y + mm * 5 + height > p.PageEnd())
        p.NewListPage();
    // The position is read after the possible page change, which moves it.
    const ListState& s = p.state();
    const QRect box(QPoint(s.LeftMargin, s.Y + mm * 5), QSize(c.pageWidth() - 2 * s.LeftMargin, height));
    drawChart(c, chart, box);
    // LineFeed counts in lines, so the pixels are divided by the line step, kept at 1 or more to
    // avoid dividing by zero.
    p.LineFeed(double(height + mm * 5) / std::max(1, s.LineStep));
}

} // namespace

bool printAbsenceStatistics(const AbsenceGrid& grid, const QString& periodText, const QString& year,
                            const ChartData& chart)
{
    Prnproc& p = prnproc();
    // Asked before BeginList, so a cancelled choice leaves no list begun.
    if (!p.SetupPrinter())
        return false;
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"FRAVÆR"_s);
    p.PrintPageHeader();
    PaintTarget& c = p.canvas();
    c.setFontSize(15);
    p.SetBold(true);
    p.PrintLine(u"Fravær statistikk for "_s + periodText + u" "_s + year);
    p.SetBold(false);
    p.PrintLine(QString());
    for (size_t row = 0; row < grid.size(); ++row) {
        const bool underlined = row == 0 || row == 11 || row == 12;
        c.setFontStyle(false, false, underlined, false);
        if (!p.PrintLine(PadRight(grid[row][0], 25) + PadRight(grid[row][1], 7) + grid[row][2]))
            p.NewListPage();
    }
    // Row 12 is underlined and may be the last one, so the style is reset before the chart is
    // drawn.
    c.setFontStyle(false, false, false, false);
    printChart(chart);
    p.EndList();
    return true;
}

bool printHoursOverview(const HoursOverview& overview, const QString& caption, const ChartData& chart)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Timeoversikt"_s);
    p.PrintPageHeader();
    p.UseArialFont(14);
    p.SetBold(true);
    p.PrintLine(caption);
    p.SetBold(false);
    PaintTarget& c = p.canvas();
    const double scale = c.dpi() / 96.0;
    const ListState& s = p.state();
    drawHoursOverview(c, overview, QPoint(s.LeftMargin, s.Y + s.LineStep), scale, QColor(0xf0, 0xf0, 0xf0));
    // The extra line is the one the picture was moved down by. At 300 dpi the scale is 3.125 and
    // the picture 881.25 pixels high; with a line step of 50 that makes 17.625 + 1 lines.
    p.LineFeed(double(hoursOverviewSize().height() * scale) / std::max(1, s.LineStep) + 1);
    printChart(chart);
    p.EndList();
    return true;
}

} // namespace tav
