/*
 * Keeps the drawing state of a canvas and turns each draw call into a PaintOp for the subclass to
 * paint. Setters change only the stored state, and emitOp copies it into the operation, so later
 * changes do not affect what was already emitted. Font and metrics are built on first use and
 * cached until a font property changes, which is why the setters for face, size and style go
 * through setState while pen, brush and font colour are written directly.
 */
#include "painttarget.h"

#include "print/printfont.h"

namespace tav {

PaintTarget::PaintTarget(const PageGeometry& geometry) : m_geometry(geometry) {}

PaintTarget::~PaintTarget() = default;

void PaintTarget::newPage()
{
    // The count is raised before startPage runs. The drawing state is not reset here, so font, pen
    // and brush carry over to the new page.
    ++m_pageNumber;
    startPage();
}

void PaintTarget::setState(const CanvasState& state)
{
    // Compares just the properties passed to printFont, so a change of colour, pen or brush keeps
    // the cached metrics.
    const bool fontChanged = state.fontFace != m_state.fontFace || state.fontPoints != m_state.fontPoints ||
                             state.bold != m_state.bold || state.italic != m_state.italic ||
                             state.underline != m_state.underline || state.strikeOut != m_state.strikeOut;
    m_state = state;
    if (fontChanged)
        m_metrics.reset();
}

void PaintTarget::setFont(const QString& face, int points)
{
    // Edits a copy so that setState can still compare old with new; writing into m_state here
    // would leave outdated metrics in the cache.
    CanvasState s = m_state;
    s.fontFace = face;
    s.fontPoints = points;
    setState(s);
}

void PaintTarget::setFontFace(const QString& face)
{
    setFont(face, m_state.fontPoints);
}

void PaintTarget::setFontSize(int points)
{
    setFont(m_state.fontFace, points);
}

void PaintTarget::setBold(bool on)
{
    setFontStyle(on, m_state.italic, m_state.underline, m_state.strikeOut);
}

void PaintTarget::setFontStyle(bool bold, bool italic, bool underline, bool strikeOut)
{
    CanvasState s = m_state;
    s.bold = bold;
    s.italic = italic;
    s.underline = underline;
    s.strikeOut = strikeOut;
    setState(s);
}

void PaintTarget::setFontColour(const QColor& colour)
{
    m_state.fontColour = colour;
}

void PaintTarget::setPen(const QColor& colour, int width, Qt::PenStyle style)
{
    m_state.penColour = colour;
    m_state.penWidth = width;
    m_state.penStyle = style;
}

void PaintTarget::setPenColour(const QColor& colour)
{
    m_state.penColour = colour;
}

void PaintTarget::setPenWidth(int width)
{
    m_state.penWidth = width;
}

void PaintTarget::setBrush(const QColor& colour, Qt::BrushStyle style)
{
    m_state.brushColour = colour;
    m_state.brushStyle = style;
}

void PaintTarget::setBrushColour(const QColor& colour)
{
    m_state.brushColour = colour;
}

void PaintTarget::setBrushStyle(Qt::BrushStyle style)
{
    m_state.brushStyle = style;
}

QFont PaintTarget::font() const
{
    // Called for its side effect: it rebuilds m_font if the cache has been cleared.
    metrics();
    return m_font;
}

const QFontMetrics& PaintTarget::metrics() const
{
    // An empty m_metrics is the only sign that m_font is out of date as well, so the two must be
    // rebuilt together.
    if (!m_metrics) {
        m_font = printFont(m_state.fontFace, m_state.fontPoints, dpi(), m_state.bold, m_state.italic,
                           m_state.underline, m_state.strikeOut);
        m_metrics.emplace(m_font);
    }
    return *m_metrics;
}

// The text is ignored: the result is the line height of the font, the same for an empty string as
// for a full line.
int PaintTarget::textHeight(const QString&) const
{
    return metrics().height();
}

int PaintTarget::textWidth(const QString& text) const
{
    // This is the advance, the distance to where following text would start, so trailing spaces
    // count.
    return metrics().horizontalAdvance(text);
}

void PaintTarget::drawText(QPoint topLeft, const QString& text)
{
    emitOp(PaintOp::Kind::Text, {topLeft}, 0, text);
}

void PaintTarget::drawTextRotated(QPoint topLeft, int tenthsOfDegree, const QString& text)
{
    emitOp(PaintOp::Kind::Text, {topLeft}, tenthsOfDegree, text);
}

void PaintTarget::drawLine(QPoint from, QPoint to)
{
    emitOp(PaintOp::Kind::Line, {from, to});
}

void PaintTarget::drawRectangle(QPoint corner1, QPoint corner2)
{
    emitOp(PaintOp::Kind::Rectangle, {corner1, corner2});
}

void PaintTarget::fillRect(QPoint corner1, QPoint corner2)
{
    emitOp(PaintOp::Kind::FillRect, {corner1, corner2});
}

void PaintTarget::drawRoundRect(QPoint corner1, QPoint corner2, QSize cornerEllipse)
{
    // The corner size travels as a third point and is a full width and height: PainterTarget
    // halves it, so 20 x 10 gives radii of 10 and 5.
    emitOp(PaintOp::Kind::RoundRect,
           {corner1, corner2, QPoint(cornerEllipse.width(), cornerEllipse.height())});
}

void PaintTarget::drawEllipse(QPoint corner1, QPoint corner2)
{
    emitOp(PaintOp::Kind::Ellipse, {corner1, corner2});
}

void PaintTarget::drawArc(QPoint corner1, QPoint corner2, QPoint startRay, QPoint endRay)
{
    emitOp(PaintOp::Kind::Arc, {corner1, corner2, startRay, endRay});
}

void PaintTarget::drawPolyline(const QList<QPoint>& points)
{
    emitOp(PaintOp::Kind::Polyline, points);
}

void PaintTarget::emitOp(PaintOp::Kind kind, QList<QPoint> points, int angle, const QString& text)
{
    PaintOp op;
    op.kind = kind;
    op.points = std::move(points);
    op.angle = angle;
    op.text = text;
    op.state = m_state;
    // The operation is a local passed by reference, so a subclass that wants to keep it must copy
    // it.
    paint(op);
}

} // namespace tav
