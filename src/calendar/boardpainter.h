#pragma once

#include <QColor>

class QPainter;

namespace tav::calendar {

class WeekBoard;

// The colour of marker 1 .. 8 on the board (marker 1 fills the cell, the others are stripes).
QColor markerColour(int marker);

// Draws the board: the hour ruler, one day's column, the whole week. A painted run is one cell; empty
// units get a cell of their own only with the grid on.
void drawRuler(QPainter& painter);
void drawDay(QPainter& painter, const WeekBoard& board, int week, int day, bool grid);
void drawWeek(QPainter& painter, const WeekBoard& board, int week, bool grid);

} // namespace tav::calendar
