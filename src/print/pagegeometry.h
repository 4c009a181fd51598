#pragma once

#include <QSize>

namespace tav {

// The printable area of a target in its own device pixels, and the resolution that turns point
// sizes into those pixels.
struct PageGeometry
{
    int dpi = 300;
    QSize pagePx; // width and height of the printable area
    bool landscape() const { return pagePx.width() > pagePx.height(); }
    bool operator==(const PageGeometry&) const = default;

    // A whole sheet of paper (no unprintable border), as PDF files and the preview have it.
    static PageGeometry a4(int dpi, bool landscape);
};

} // namespace tav
