#pragma once

#include "print/painttarget.h"

#include <functional>

class QPainter;

namespace tav {

// A canvas that paints through a QPainter: a printer, a PDF file, an image or the preview. The
// painter may carry a transform (the preview scales a printer page down to the screen).
class PainterTarget final : public PaintTarget
{
public:
    // newSheet is called to move the device on to a new sheet; it may be empty for one-page devices.
    PainterTarget(QPainter& painter, const PageGeometry& geometry, std::function<void()> newSheet = {});

protected:
    void paint(const PaintOp& op) override;
    void startPage() override;

private:
    QPainter& m_painter;
    std::function<void()> m_newSheet;
};

} // namespace tav
