#include "kalenderboard.h"

#include "boardpainter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace tav {

using namespace calendar;

KalenderBoard::KalenderBoard(WeekBoard& board, QWidget* parent) : QWidget(parent), m_board(board)
{
    setObjectName(QStringLiteral("Image"));
    setFixedSize(kBoardWidth, kBoardHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize KalenderBoard::sizeHint() const
{
    return {kBoardWidth, kBoardHeight};
}

void KalenderBoard::setWeek(int week)
{
    m_week = week;
    update();
}

void KalenderBoard::setGrid(bool on)
{
    m_grid = on;
    update();
}

void KalenderBoard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    drawRuler(p);
    drawWeek(p, m_board, m_week, m_grid);
}

void KalenderBoard::sett(const QPoint& pos)
{
    m_last = pos;
    const Cell cell = cellAt(pos, m_board.resolution());
    Q_EMIT hovered(cell, pos.y());
    if (!cell.isValid() || !m_drawing)
        return;
    if (m_paint)
        m_board.paint(m_week, cell, m_mask);
    else
        m_board.erase(m_week, cell, m_mask);
    update();
}

void KalenderBoard::mousePressEvent(QMouseEvent* event)
{
    if (m_drawing)
        return; // one button at a time: a second press while painting or moving changes nothing
    m_drawing = true;
    m_button = event->button();
    if (m_button == Qt::LeftButton) {
        sett(event->position().toPoint());
        return;
    }
    if (m_board.cut(m_week, cellAt(event->position().toPoint(), m_board.resolution())))
        update();
}

void KalenderBoard::mouseMoveEvent(QMouseEvent* event)
{
    // While a block is lifted the labels stay with the place it came from.
    if (m_board.hasCut())
        return;
    const QPoint to = event->position().toPoint();
    if (m_drawing && m_button == Qt::LeftButton) {
        // A quick stroke skips pixel rows between two moves; every unit on the way is painted.
        const QPoint from = m_last;
        const QPoint step = to - from;
        const int steps = std::max(std::abs(step.x()), std::abs(step.y())) / 3;
        for (int i = 1; i < steps; ++i)
            sett(from + step * i / steps);
    }
    sett(to);
}

void KalenderBoard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_drawing || event->button() != m_button)
        return;
    if (m_board.hasCut()) {
        m_board.paste(m_week, cellAt(event->position().toPoint(), m_board.resolution()));
        update();
    }
    m_drawing = false;
    m_button = Qt::NoButton;
}

} // namespace tav
