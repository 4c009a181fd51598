#pragma once

#include "data/rules/paybasis.h"

#include <array>

namespace tav {

class PaintTarget;

// Where the pay sheet's texts, lines and boxes go, in pixels of the canvas: the label column L, the
// columns X0..X9 (X9 the right edge), the table rows Y0..Y11 and the box above the table Y12..Y20.
// Lines and boxes run `dx` left of and `dy` above the positions they belong to.
struct PaySheetLayout
{
    int L = 50;
    std::array<int, 10> X{200, 260, 320, 380, 440, 500, 560, 620, 680, 740};
    std::array<int, 21> Y{230, 250, 270, 290, 310, 330, 350, 370, 390, 410, 430,
                          450, 60,  80,  100, 120, 140, 160, 180, 200, 220};
    int dx = 5;
    int dy = 1;

    // A copy with every position and offset multiplied (printing), or moved.
    PaySheetLayout scaled(double factor) const;
    PaySheetLayout moved(int right, int down) const;
    // The drawn area's top (the box above the table) and bottom (the table's last line).
    int top() const { return Y[12] - dy; }
    int bottom() const { return Y[11] - dy; }
};

// One employee's sheet: the figures, and whose and which month they are.
struct PaySheet
{
    rules::Employee employee;
    rules::PayBasis basis;
    int month = 1;
    int year = 2000;
};

// The labels of pay results 1..7 (index 0..6); result 1 reads "Fastlønn" for a salaried employee.
QString payResultLabel(int index, bool salaried);
// The column headings "  timer" .. "pass.".
QString payColumnHeading(int index);

// Draws the sheet: the table of hours and kilometres by department, the pay results, the employee
// and the wage settings, and under "Merknader" the records that had no department column.
void drawPaySheet(PaintTarget& canvas, const PaySheetLayout& layout, const PaySheet& sheet,
                  const rules::PaySettings& settings);

// The firm's wage costs of the month; `lastSalaried` chooses the label of result 1 as last drawn.
void drawWageCosts(PaintTarget& canvas, const PaySheetLayout& layout, const rules::WageCosts& costs,
                   int month, int year, bool lastSalaried);

} // namespace tav
