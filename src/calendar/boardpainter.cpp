/*
 * Paints the week board in board pixels, 24 rows an hour with midnight at the top. drawWeek hands
 * each day to drawDay, which reads one marker byte per unit from the WeekBoard, where bit 0 stands
 * for marker 1 and bit 7 for marker 8. drawRuler and drawDay save and restore the painter, so
 * their fonts, pens and brushes don't reach the caller.
 */
#include "boardpainter.h"

#include "weekboard.h"

#include <QFont>
#include <QPainter>
#include <QRect>

using namespace Qt::StringLiterals;

namespace tav::calendar {

namespace {

// The stripes of markers 2 .. 8: left and right edge, from the day's reference column.
constexpr int kStripes[7][2] = {{-21, -16}, {-15, -10}, {-9, -4}, {-3, 2}, {3, 8}, {9, 14}, {15, 19}};

// A rectangle from (x1, y1) to (x2, y2), the right and bottom edge excluded.
QRect span(int x1, int y1, int x2, int y2)
{
    // QRect counts its second corner as inside, hence the -1.
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

} // namespace

QColor markerColour(int marker)
{
    static const QColor colours[] = {QColor(128, 128, 128), QColor(0, 0, 255),   QColor(255, 0, 0),
                                     QColor(0, 128, 0),     QColor(255, 255, 0), QColor(128, 0, 128),
                                     QColor(0, 128, 128),   QColor(128, 128, 0)};
    return marker >= 1 && marker <= 8 ? colours[marker - 1] : QColor(Qt::white);
}

void drawRuler(QPainter& p)
{
    QFont font(u"Courier New"_s, 8);
    font.setStyleHint(QFont::TypeWriter);
    p.save();
    p.setFont(font);
    for (int h = 0; h < 24; ++h) {
        const QRect box = span(1, 24 * h + 1, 19, 24 * h + 24);
        p.fillRect(box, QColor(255, 255, 0));
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(QRect(3, 24 * h + 3, 16, 14), Qt::AlignLeft | Qt::AlignTop, u"%1"_s.arg(h, 2));
    }
    p.restore();
}

void drawDay(QPainter& p, const WeekBoard& board, int week, int day, bool grid)
{
    const int c = dayCenter(day);
    const Resolution r = board.resolution();
    const int units = unitsPerDay(r);
    const int pixels = pixelsPerUnit(r);
    p.save();
    p.fillRect(span(c - 27, 0, c + 21, kBoardHeight), Qt::white);
    // The step is the run length, so equal neighbouring bytes are drawn once and skipped together.
    // Empty units never merge: their run stays 1.
    for (int u = 1; u <= units;) {
        const quint8 b = board.at(week, day, firstSlotOfUnit(r, u));
        int run = 1;
        if (b != 0)
            while (u + run <= units && board.at(week, day, firstSlotOfUnit(r, u + run)) == b)
                ++run;
        const int y1 = (u - 1) * pixels;
        const int y2 = y1 + run * pixels;
        if (b != 0 || grid) {
            // Row y1 stays white as the gap between cells: at 12 pixels a unit, units 17 and 18
            // joined give y1 = 192, y2 = 216 and a cell on rows 193 to 215.
            const QRect cell = span(c - 27, y1 + 1, c + 20, y2);
            p.fillRect(cell, (b & 1) ? markerColour(1) : QColor(Qt::white));
            for (int m = 2; m <= 8; ++m)
                if (b & (1 << (m - 1)))
                    p.fillRect(span(c + kStripes[m - 2][0], y1 + 1, c + kStripes[m - 2][1], y2),
                               markerColour(m));
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // Last, so that no fill covers the frame; drawRect reaches one pixel past the
            // rectangle, hence the -1.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        u += run;
    }
    p.restore();
}

void drawWeek(QPainter& p, const WeekBoard& board, int week, bool grid)
{
    for (int day = 1; day <= kDays; ++day)
        drawDay(p, board, week, day, grid);
}

} // namespace tav::calendar
