#pragma once

#include "weekboard.h"

#include <QWidget>

namespace tav {

// The painting board of the week calendar: the hour ruler and seven day columns of one week of the
// plan. The left button paints (or erases) with the chosen markers; the right or middle button lifts
// the unit under the mouse and puts it down where that button is released, or back where it was when
// released off the board.
class KalenderBoard : public QWidget
{
    Q_OBJECT

public:
    KalenderBoard(calendar::WeekBoard& board, QWidget* parent = nullptr);

    void setWeek(int week);
    int week() const { return m_week; }
    void setGrid(bool on);
    bool grid() const { return m_grid; }
    // What the left button does: paint `mask` on, or erase down to `mask`.
    void setPainting(bool paint) { m_paint = paint; }
    void setMask(quint8 mask) { m_mask = mask; }
    bool isDrawing() const { return m_drawing; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The place under the mouse (an invalid cell off the board) and the board row it is on.
    void hovered(const calendar::Cell& cell, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void sett(const QPoint& pos);

    calendar::WeekBoard& m_board;
    int m_week = 1;
    bool m_grid = true;
    bool m_paint = true;
    quint8 m_mask = 1;
    bool m_drawing = false;
    QPoint m_last;
    Qt::MouseButton m_button = Qt::NoButton; // the button that began the stroke
};

} // namespace tav
