#pragma once

#include <QRect>

namespace tav {

class PaintTarget;
struct ChartData;

// Draws a chart on a print canvas within `box` (device pixels): title, value axis with grid lines,
// the bars (stacked or side by side), the lines, the category names (turned upright where they do not
// fit side by side) and the legend. The canvas state is given back as it was.
void drawChart(PaintTarget& canvas, const ChartData& chart, const QRect& box);

} // namespace tav
