/*
 * Paints the hours overview as a grid of boxes, one row per month and one for the year, on
 * whatever PaintTarget it is given. Positions are fixed at scale 1 and go through a single scaling
 * function, so screen and printer share one layout. The target's state is saved first and put back
 * last.
 */
#include "overviewdrawing.h"

#include "data/rules/monthnames.h"
#include "hoursoverview.h"
#include "print/columntext.h"
#include "print/painttarget.h"

using namespace Qt::StringLiterals;

namespace tav {

namespace {

struct Column
{
    int left;
    int right;
};
// Normal hours, 50 %, 100 %, their sum, away hours, absence hours; the boxes overlap as they always have.
constexpr Column kColumns[] = {{100, 160}, {150, 210}, {200, 260}, {250, 300}, {310, 360}, {370, 420}};
// The thirteenth row: months stand at 20 * i, so December is at 240 and the year at 260.
constexpr int kTotalRowY = 260;

} // namespace

QSize hoursOverviewSize()
{
    // The last box ends at x 420 and y 277, which leaves a small margin inside 430 by 282.
    return {430, kTotalRowY + 22};
}

void drawHoursOverview(PaintTarget& t, const HoursOverview& o, QPoint origin, double scale,
                       const QColor& face)
{
    const CanvasState saved = t.state();
    const auto at = [&](int x, int y) { return origin + QPoint(int(x * scale), int(y * scale)); };
    t.setFont(u"Arial"_s, 10);
    // At least one pixel wide: a scale of 3.125 gives 3, while 0.5 would truncate to 0.
    t.setPen(Qt::black, std::max(1, int(scale)));

    t.setBrush(face);
    const std::pair<int, QString> headings[] = {{117, u"timer"_s}, {170, u"50%"_s},   {212, u"100%"_s},
                                                {262, u"total"_s}, {317, u"borte"_s}, {360, u"sykelønn"_s}};
    for (const auto& [x, text] : headings)
        t.drawText(at(x, 2), text);

    t.setBrush(Qt::white);
    const auto numbers = [&](int y, int column) {
        // The order must match kColumns, since value i is drawn in column i.
        const double values[] = {o.at(HoursOverview::Normal, column), o.at(HoursOverview::Half, column),
                                 o.at(HoursOverview::Full, column),   o.worked(column),
                                 o.at(HoursOverview::Away, column),   o.at(HoursOverview::Absence, column)};
        for (int i = 0; i < 6; ++i) {
            const Column& c = kColumns[i];
            t.drawRectangle(at(c.left, y - 1), at(c.right, y + 17));
            t.drawText(at(c.left + 2, y), FormatNumber(7, 1, values[i]));
        }
    };
    const QStringList months = rules::monthNames();
    for (int i = 1; i <= 12; ++i) {
        const int y = 20 * i;
        // The month box reaches x 110 but the first figure box starts at 100, so the name is drawn
        // before the figures.
        t.drawRectangle(at(10, y - 1), at(110, y + 17));
        t.drawText(at(15, y), months[i - 1]);
        numbers(y, i - 1);
    }
    numbers(kTotalRowY, HoursOverview::kYearColumn);
    t.setState(saved);
}

} // namespace tav
