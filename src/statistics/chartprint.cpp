/*
 * Draws a ChartData on a print canvas inside a given box. Text is measured first, because the
 * widths of the tick labels and category names decide where the plot area lies. Axis, bars, lines
 * and names then share one left edge, slot width and value-to-pixel mapping, so a change to the
 * layout moves them together. The canvas state taken at the start is put back on both ways out.
 */
#include "chartprint.h"

#include "chartdata.h"
#include "print/columntext.h"
#include "print/painttarget.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

constexpr int kTicks = 5;

QString tickText(double value)
{
    return FormatNumber(0, 0, value);
}

} // namespace

void drawChart(PaintTarget& t, const ChartData& c, const QRect& box)
{
    const CanvasState saved = t.state();
    // One millimetre in whole pixels, rounded down: 600 dpi gives 23. The minimum of 1 keeps the
    // gaps from vanishing at a low resolution.
    const int mm = std::max(1, t.dpi() * 10 / 254);
    t.setFont(u"Arial"_s, 8);
    t.setBrushStyle(Qt::NoBrush);
    const int lineHeight = t.textHeight(u"0"_s);

    int top = box.top();
    if (!c.title.isEmpty()) {
        t.setBold(true);
        t.drawText({box.left() + (box.width() - t.textWidth(c.title)) / 2, top}, c.title);
        t.setBold(false);
        top += lineHeight + mm * 2;
    }
    const double axisTop = c.axisTop();
    int labelWidth = 0;
    for (int i = 0; i <= kTicks; ++i)
        labelWidth = std::max(labelWidth, t.textWidth(tickText(axisTop * i / kTicks)));

    // At least 1, so that the slot division below holds for a chart without categories.
    const int categories = std::max<int>(1, int(c.categories.size()));
    int widest = 0;
    for (const QString& name : c.categories)
        widest = std::max(widest, t.textWidth(name));
    const int left = box.left() + labelWidth + mm * 2;
    const int slot = std::max(1, (box.right() - left) / categories);
    // One name too wide for its slot, less a millimetre, turns them all; the space kept under the
    // axis is then the widest name's width instead of a line's height.
    const bool upright = widest > slot - mm;
    const int legendHeight = lineHeight + mm * 2;
    const int bottom = box.bottom() - legendHeight - (upright ? widest : lineHeight) - mm * 2;
    // When the plot would be no taller than a line of text, the drawing stops with at most the
    // title on the canvas.
    if (bottom <= top + lineHeight) {
        t.setState(saved);
        return;
    }
    // Pixels count downward, so a value is taken off the bottom: with top 100, bottom 500 and
    // axisTop 50, the value 20 lands at 340. The clamp puts negative values on the base line.
    const auto yOf = [&](double v) {
        return bottom - int((bottom - top) * std::clamp(v / axisTop, 0.0, 1.0));
    };

    // Value axis and grid.
    for (int i = 0; i <= kTicks; ++i) {
        const double v = axisTop * i / kTicks;
        const int y = yOf(v);
        t.setPen(i == 0 ? Qt::black : QColor(0xc8, 0xc8, 0xc8), 1);
        t.drawLine({left, y}, {left + slot * categories, y});
        const QString text = tickText(v);
        t.drawText({left - mm - t.textWidth(text), y - lineHeight / 2}, text);
    }
    t.setPen(Qt::black, 1);
    t.drawLine({left, top}, {left, bottom});

    // Bars.
    std::vector<const ChartSeries*> bars;
    for (const ChartSeries& s : c.series)
        if (!s.line)
            bars.push_back(&s);
    // Bars fill 70 % of a slot and are centred in it: in a slot of 100 the group is 70 wide and
    // starts 15 in, and two series side by side get 35 each.
    const int groupWidth = slot * 7 / 10;
    const int barWidth = bars.empty() ? 0 : (c.stacked ? groupWidth : groupWidth / int(bars.size()));
    for (int cat = 0; cat < int(c.categories.size()); ++cat) {
        const int x0 = left + slot * cat + (slot - groupWidth) / 2;
        double stack = 0;
        for (size_t b = 0; b < bars.size(); ++b) {
            const ChartSeries& s = *bars[b];
            const double v = cat < s.values.size() ? std::max(0.0, s.values[cat]) : 0;
            // A skipped bar still keeps its place in a side-by-side group, since x follows from
            // the series' index and not from the bars drawn.
            if (v <= 0)
                continue;
            const int x = c.stacked ? x0 : x0 + int(b) * barWidth;
            // In a stack each bar starts where the one before ended: values 10 and 5 cover 0 to 10
            // and 10 to 15.
            const int y1 = yOf(c.stacked ? stack : 0);
            const int y2 = yOf(c.stacked ? stack + v : v);
            t.setBrush(s.colour);
            t.setPen(s.colour.darker(130), 1);
            t.drawRectangle({x, y2}, {x + barWidth, y1});
            if (c.stacked)
                stack += v;
        }
    }
    t.setBrushStyle(Qt::NoBrush);

    // Lines over the bars.
    for (const ChartSeries& s : c.series) {
        if (!s.line)
            continue;
        QList<QPoint> points;
        for (int cat = 0; cat < int(c.categories.size()) && cat < s.values.size(); ++cat)
            points << QPoint(left + slot * cat + slot / 2, yOf(s.values[cat]));
        t.setPen(s.colour, std::max(2, mm / 2));
        // A single point makes no line, so such a series shows in the legend alone.
        if (points.size() > 1)
            t.drawPolyline(points);
    }

    // Category names.
    t.setPen(Qt::black, 1);
    for (int cat = 0; cat < int(c.categories.size()); ++cat) {
        const QString& name = c.categories[cat];
        const int centre = left + slot * cat + slot / 2;
        // An upright name starts lower by its own width, so that names of different lengths all
        // end a millimetre below the axis.
        if (upright)
            t.drawTextRotated({centre - lineHeight / 2, bottom + mm + t.textWidth(name)}, 900, name);
        else
            t.drawText({centre - t.textWidth(name) / 2, bottom + mm}, name);
    }

    // Legend.
    int x = left;
    const int y = box.bottom() - lineHeight;
    for (const ChartSeries& s : c.series) {
        t.setBrush(s.colour);
        t.setPen(s.colour.darker(130), 1);
        if (s.line)
            t.fillRect({x, y + lineHeight / 2 - 1}, {x + mm * 4, y + lineHeight / 2 + 1});
        else
            t.drawRectangle({x, y + lineHeight / 4}, {x + mm * 3, y + lineHeight * 3 / 4});
        t.setBrushStyle(Qt::NoBrush);
        t.drawText({x + mm * 5, y}, s.name);
        // The step covers 5 mm for the marker and its gap, the name, and 3 mm before the next
        // entry.
        x += mm * 8 + t.textWidth(s.name);
    }
    t.setState(saved);
}

} // namespace tav
