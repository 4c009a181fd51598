/*
 * Stores drawing calls page by page, replays a page onto another canvas and writes the whole
 * document as text. Each call carries the canvas state it was made in, so replay needs no setup
 * beforehand. The text form lists state such as font, pen or brush only where it changes and where
 * the call uses it, which keeps two dumps easy to compare.
 */
#include "recordeddocument.h"

#include "print/painttarget.h"

#include <QTextStream>

namespace tav {

namespace {

QString point(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QString penStyleName(Qt::PenStyle style)
{
    switch (style) {
    case Qt::NoPen:
        return QStringLiteral("none");
    case Qt::SolidLine:
        return QStringLiteral("solid");
    case Qt::DashLine:
        return QStringLiteral("dash");
    case Qt::DotLine:
        return QStringLiteral("dot");
    default:
        // Other styles appear as their Qt number, so they still differ from one another in the
        // dump.
        return QString::number(int(style));
    }
}

QString brushName(const CanvasState& s)
{
    switch (s.brushStyle) {
    case Qt::NoBrush:
        return QStringLiteral("none");
    case Qt::SolidPattern:
        return s.brushColour.name() + QStringLiteral(" solid");
    default:
        return s.brushColour.name() + QStringLiteral(" pattern%1").arg(int(s.brushStyle));
    }
}

QString fontName(const CanvasState& s)
{
    QString text = QStringLiteral("font \"%1\" %2pt").arg(s.fontFace).arg(s.fontPoints);
    if (s.bold)
        text += QStringLiteral(" bold");
    if (s.italic)
        text += QStringLiteral(" italic");
    if (s.underline)
        text += QStringLiteral(" underline");
    if (s.strikeOut)
        text += QStringLiteral(" strikeout");
    return text;
}

QString quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled first; in the other order, the ones added before quotes would be
    // doubled as well. The text a"b comes out as "a\"b".
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

} // namespace

RecordedDocument::RecordedDocument(const PageGeometry& geometry) : m_geometry(geometry) {}

void RecordedDocument::append(const PaintOp& op)
{
    // A call that arrives before any page was added opens the first one, so last() has a page to
    // return.
    if (m_pages.isEmpty())
        addPage();
    m_pages.last().append(op);
}

void RecordedDocument::replay(int index, PaintTarget& target) const
{
    // The index counts from 0 and must name an existing page, as at() does not accept others.
    for (const PaintOp& op : m_pages.at(index))
        target.replay(op);
}

QString RecordedDocument::dump() const
{
    QString out;
    QTextStream s(&out);
    s << "dpi " << m_geometry.dpi << " page " << m_geometry.pagePx.width() << 'x'
      << m_geometry.pagePx.height() << '\n';
    for (int p = 0; p < m_pages.size(); ++p) {
        s << "page " << p + 1 << '\n';
        // Starts empty on each page, so a page's section states its full settings and can be read
        // without the pages before it.
        QString font, textColour, background, pen, brush;
        for (const PaintOp& op : m_pages.at(p)) {
            const CanvasState& st = op.state;
            // Writes a setting only when it differs from the last one written on this page: three
            // texts in the same font give one font line.
            auto change = [&s](QString& last, const QString& now) {
                if (now != last)
                    s << now << '\n';
                last = now;
            };
            const auto& pts = op.points;
            if (op.kind == PaintOp::Kind::Text) {
                change(font, fontName(st));
                change(textColour, QStringLiteral("textcolour ") + st.fontColour.name());
                // Only a solid brush fills the text cell, so other brush styles count as no
                // background.
                change(background, QStringLiteral("background ") + (st.brushStyle == Qt::SolidPattern
                                                                        ? st.brushColour.name()
                                                                        : QStringLiteral("none")));
                s << "text " << point(pts.at(0));
                if (op.angle != 0)
                    s << " angle " << op.angle;
                s << ' ' << quoted(op.text) << '\n';
                // Text does not depend on the pen, so a pen change is left for the next shape to
                // report.
                continue;
            }
            change(pen, QStringLiteral("pen %1 %2 %3")
                            .arg(st.penColour.name())
                            .arg(st.penWidth)
                            .arg(penStyleName(st.penStyle)));
            // Lines, arcs and polylines have no area to fill, so a brush change before them is
            // held back until a shape that uses it.
            if (op.kind != PaintOp::Kind::Line && op.kind != PaintOp::Kind::Arc &&
                op.kind != PaintOp::Kind::Polyline)
                change(brush, QStringLiteral("brush ") + brushName(st));
            // The kind fixes how many points a call must carry: two for lines, rectangles, fills
            // and ellipses, three for round rectangles and four for arcs. A polyline may have any
            // number.
            switch (op.kind) {
            case PaintOp::Kind::Line:
                s << "line " << point(pts.at(0)) << ' ' << point(pts.at(1)) << '\n';
                break;
            case PaintOp::Kind::Rectangle:
                s << "rect " << point(pts.at(0)) << ' ' << point(pts.at(1)) << '\n';
                break;
            case PaintOp::Kind::FillRect:
                s << "fill " << point(pts.at(0)) << ' ' << point(pts.at(1)) << '\n';
                break;
            case PaintOp::Kind::RoundRect:
                s << "roundrect " << point(pts.at(0)) << ' ' << point(pts.at(1)) << " corner "
                  << point(pts.at(2)) << '\n';
                break;
            case PaintOp::Kind::Ellipse:
                s << "ellipse " << point(pts.at(0)) << ' ' << point(pts.at(1)) << '\n';
                break;
            case PaintOp::Kind::Arc:
                s << "arc " << point(pts.at(0)) << ' ' << point(pts.at(1)) << " from " << point(pts.at(2))
                  << " to " << point(pts.at(3)) << '\n';
                break;
            case PaintOp::Kind::Polyline:
                s << "polyline";
                for (const QPoint& q : pts)
                    s << ' ' << point(q);
                s << '\n';
                break;
            // Already written above; the case just completes the switch.
            case PaintOp::Kind::Text:
                break;
            }
        }
    }
    return out;
}

} // namespace tav
