#pragma once

#include "print/pagegeometry.h"
#include "print/paintop.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>

namespace tav {

// A canvas the print engines draw on, in device pixels of the printable area with the origin at
// its top left. It keeps the canvas state and measures text; subclasses record or paint the calls.
class PaintTarget
{
public:
    explicit PaintTarget(const PageGeometry& geometry);
    virtual ~PaintTarget();
    PaintTarget(const PaintTarget&) = delete;
    PaintTarget& operator=(const PaintTarget&) = delete;

    const PageGeometry& geometry() const { return m_geometry; }
    int dpi() const { return m_geometry.dpi; }
    int pageWidth() const { return m_geometry.pagePx.width(); }
    int pageHeight() const { return m_geometry.pagePx.height(); }

    int pageNumber() const { return m_pageNumber; } // 1 on the first sheet
    void newPage();

    // Canvas state.
    const CanvasState& state() const { return m_state; }
    void setState(const CanvasState& state);
    void setFont(const QString& face, int points);
    void setFontFace(const QString& face);
    void setFontSize(int points);
    void setBold(bool on);
    void setFontStyle(bool bold, bool italic, bool underline, bool strikeOut);
    void setFontColour(const QColor& colour);
    void setPen(const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine);
    void setPenColour(const QColor& colour);
    void setPenWidth(int width);
    void setBrush(const QColor& colour, Qt::BrushStyle style = Qt::SolidPattern);
    void setBrushColour(const QColor& colour);
    void setBrushStyle(Qt::BrushStyle style);

    // Measures in the current font: the height is the font's cell height whatever the text.
    QFont font() const;
    int textHeight(const QString& text) const;
    int textWidth(const QString& text) const;

    // Drawing: a text with its top left at a point; with a solid brush the text cell is filled
    // with the brush colour first, as a printer canvas does.
    void drawText(QPoint topLeft, const QString& text);
    void drawTextRotated(QPoint topLeft, int tenthsOfDegree, const QString& text);
    void drawLine(QPoint from, QPoint to);
    void drawRectangle(QPoint corner1, QPoint corner2);
    void fillRect(QPoint corner1, QPoint corner2);
    void drawRoundRect(QPoint corner1, QPoint corner2, QSize cornerEllipse);
    void drawEllipse(QPoint corner1, QPoint corner2);
    void drawArc(QPoint corner1, QPoint corner2, QPoint startRay, QPoint endRay);
    void drawPolyline(const QList<QPoint>& points);

    // Repeats a call made on another canvas, in the state it was made in.
    void replay(const PaintOp& op) { paint(op); }

protected:
    virtual void paint(const PaintOp& op) = 0;
    virtual void startPage() = 0; // called by newPage() after the number moved on

private:
    void emitOp(PaintOp::Kind kind, QList<QPoint> points, int angle = 0, const QString& text = QString());
    const QFontMetrics& metrics() const;

    PageGeometry m_geometry;
    int m_pageNumber = 1;
    CanvasState m_state;
    mutable std::optional<QFontMetrics> m_metrics;
    mutable QFont m_font;
};

} // namespace tav
