/*
 * Converts A4 millimetres to whole pixels: at 300 dpi the sheet is 2480 x 3508, and landscape
 * swaps the sides.
 */
#include "pagegeometry.h"

#include <cmath>

namespace tav {

PageGeometry PageGeometry::a4(int dpi, bool landscape)
{
    const int w = int(std::lround(210.0 / 25.4 * dpi));
    const int h = int(std::lround(297.0 / 25.4 * dpi));
    return PageGeometry{dpi, landscape ? QSize(h, w) : QSize(w, h)};
}

} // namespace tav
