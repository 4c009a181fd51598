#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>

namespace tav {

class PaintTarget;
struct HoursOverview;

// The picture of the hours overview as the window shows it: the headings, a row of boxes per month and
// the year's row, laid out in pixels of a 96-dpi screen and drawn at `scale` times that from `origin`.
// Headings stand on `face` (the window's button face); the boxes are white.
void drawHoursOverview(PaintTarget& canvas, const HoursOverview& overview, QPoint origin, double scale,
                       const QColor& face);

// The size of that picture at scale 1.
QSize hoursOverviewSize();

} // namespace tav
