/*
 * Draws PaintOps with a QPainter. Each operation carries its whole state, so paint sets the font,
 * or the pen and brush, afresh and relies on nothing left by the one before. Text is handled first
 * under a saved and translated painter, and the shapes then share one pen and brush set-up.
 * Coordinates are passed on unchanged, so a transform set by the caller applies to them.
 */
#include "paintertarget.h"

#include "print/printfont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace tav {

namespace {

// Normalising lets the two corners come in either order; otherwise width or height could be
// negative.
QRectF box(QPoint a, QPoint b)
{
    return QRectF(QPointF(a), QPointF(b)).normalized();
}

// The angle (1/16 degree) at which the ray from the box centre through p meets the ellipse, in
// the parametric form QPainter uses for arcs.
int arcAngle(const QRectF& r, QPoint p)
{
    const double a = r.width() / 2.0;
    const double b = r.height() / 2.0;
    // A flat box would lead to a division by zero below.
    if (a <= 0 || b <= 0)
        return 0;
    // Dividing by the half axes turns the ellipse into a unit circle, and the minus on y makes
    // angles grow counter-clockwise although y points down. In a 200 x 100 box centred on the
    // origin, the point (100, -50) gives atan2(1, 1), which is 45 degrees or 720.
    const double dx = (p.x() - r.center().x()) / a;
    const double dy = -(p.y() - r.center().y()) / b;
    return int(std::lround(std::atan2(dy, dx) * 180.0 / M_PI * 16.0));
}

} // namespace

PainterTarget::PainterTarget(QPainter& painter, const PageGeometry& geometry, std::function<void()> newSheet)
    : PaintTarget(geometry), m_painter(painter), m_newSheet(std::move(newSheet))
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
}

void PainterTarget::startPage()
{
    if (m_newSheet)
        m_newSheet();
}

void PainterTarget::paint(const PaintOp& op)
{
    const CanvasState& s = op.state;
    QPainter& p = m_painter;
    const auto& pts = op.points;
    if (op.kind == PaintOp::Kind::Text) {
        const QFont font =
            printFont(s.fontFace, s.fontPoints, dpi(), s.bold, s.italic, s.underline, s.strikeOut);
        const QFontMetrics fm(font);
        p.save();
        // With the origin at the text's top left, rotation turns about that corner and the
        // background turns with the text.
        p.translate(pts.at(0));
        // QPainter turns clockwise in whole degrees, so 900 becomes -90.
        if (op.angle != 0)
            p.rotate(-op.angle / 10.0);
        if (s.brushStyle == Qt::SolidPattern)
            p.fillRect(QRect(0, 0, fm.horizontalAdvance(op.text), fm.height()), s.brushColour);
        p.setFont(font);
        p.setPen(s.fontColour);
        // drawText places the baseline, so the ascent moves the text down until its top meets the
        // given point.
        p.drawText(QPoint(0, fm.ascent()), op.text);
        p.restore();
        return;
    }
    // Qt takes width 0 as a cosmetic pen that ignores scaling; at least 1 keeps thin lines in
    // proportion to the page.
    QPen pen(s.penColour, qMax(1, s.penWidth), s.penStyle, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(QBrush(s.brushColour, s.brushStyle));
    switch (op.kind) {
    case PaintOp::Kind::Line:
        p.drawLine(pts.at(0), pts.at(1));
        break;
    case PaintOp::Kind::Rectangle:
        p.drawRect(box(pts.at(0), pts.at(1)));
        break;
    case PaintOp::Kind::FillRect:
        p.fillRect(box(pts.at(0), pts.at(1)), QBrush(s.brushColour, s.brushStyle));
        break;
    case PaintOp::Kind::RoundRect:
        p.drawRoundedRect(box(pts.at(0), pts.at(1)), pts.at(2).x() / 2.0, pts.at(2).y() / 2.0);
        break;
    case PaintOp::Kind::Ellipse:
        p.drawEllipse(box(pts.at(0), pts.at(1)));
        break;
    case PaintOp::Kind::Arc: {
        const QRectF r = box(pts.at(0), pts.at(1));
        const int start = arcAngle(r, pts.at(2));
        // From 90 degrees (1440) to 0 the difference is -1440, which the loop raises to 4320, or
        // 270 degrees.
        int span = arcAngle(r, pts.at(3)) - start;
        while (span <= 0)
            span += 360 * 16; // counter-clockwise; equal rays make the whole ellipse
        p.drawArc(r, start, span);
        break;
    }
    case PaintOp::Kind::Polyline:
        p.drawPolyline(QPolygon(pts));
        break;
    // Already handled above; listed so that the switch names each Kind.
    case PaintOp::Kind::Text:
        break;
    }
}

} // namespace tav
