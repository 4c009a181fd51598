#pragma once

#include <QString>

#include <array>

namespace tav::table {
class Table;
}

namespace tav {

// The monthly hours sheet ("Timeliste") of one employee: a heading row, one row per day 1..31 and a sum
// row, with the columns date, first start, last end, normal, 50 % and 100 % hours, and a remark.
struct HoursSheet
{
    static constexpr int kColumns = 7;
    static constexpr int kRows = 33; // heading, days 1..31, sums
    static constexpr int kSumRow = 32;
    std::array<std::array<QString, kColumns>, kRows> cells;
    std::array<int, kColumns> columnWidths{64, 45, 43, 64, 64, 64, 148}; // window pixels
    static constexpr int kRowHeight = 16;
};

// The absence text of an absence kind 16..25 ("Egenmelding" .. "SKOFT !!!!"); empty for others.
QString absenceText(int type);

// The sheet of `initials` for `month` (1..12) of `year`, read through a view of its own (a filter another
// window left on TIMER counts for nothing). Weekdays without records read "Avspasering"; days the month
// does not have stay empty. Throws TableError.
HoursSheet buildHoursSheet(const table::Table& timer, const QString& initials, int year, int month);

// The sheet on paper without the printer dialog ("Timeliste"), drawn as a table under the page header
// and scaled from window pixels to the printer's resolution.
void printHoursSheet(const HoursSheet& sheet);

} // namespace tav
