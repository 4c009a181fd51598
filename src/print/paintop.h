#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

namespace tav {

// The drawing state of a canvas: the font, the pen and the brush, as a printer canvas keeps them.
struct CanvasState
{
    QString fontFace = QStringLiteral("Arial");
    int fontPoints = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor fontColour = Qt::black;
    QColor penColour = Qt::black;
    int penWidth = 1; // device pixels
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brushColour = Qt::white;
    Qt::BrushStyle brushStyle = Qt::SolidPattern;

    bool operator==(const CanvasState&) const = default;
};

// One drawing call on a canvas, with the state it was made in. Coordinates are device pixels.
struct PaintOp
{
    enum class Kind {
        Text,      // points[0] is the top left; angle in tenths of a degree, counter-clockwise
        Line,      // points[0] to points[1]
        Rectangle, // corners points[0] and points[1]: brush inside, pen outline
        FillRect,  // corners points[0] and points[1]: brush only
        RoundRect, // corners points[0] and points[1], corner ellipse size points[2]
        Ellipse,   // inside the box of points[0] and points[1]
        Arc,       // box points[0]-points[1], counter-clockwise from ray to points[2] to ray to points[3]
        Polyline,  // through all points
    };
    Kind kind = Kind::Line;
    QList<QPoint> points;
    int angle = 0;
    QString text;
    CanvasState state;
};

} // namespace tav
