#pragma once

#include <array>
#include <cstddef>

namespace tav::table {
class Table;
}

namespace tav {

// The hours overview: rows of hours by month of the working year (columns 0..11), the year in column 12.
struct HoursOverview
{
    enum Row { Normal, Half, Full, Away, Absence };
    static constexpr int kRows = 5;
    static constexpr int kYearColumn = 12;
    std::array<std::array<double, 13>, kRows> cells{};

    double at(Row row, int column) const { return cells[std::size_t(row)][std::size_t(column)]; }
    // Normal + 50 % + 100 % of a month (0..11) or the year (12).
    double worked(int column) const { return at(Normal, column) + at(Half, column) + at(Full, column); }
};

// Sums the records the hours table shows now (its filter, range and link) that are dated in `year`:
// absence (department 16) into its row by normal hours only; other records into normal, 50 % and 100 %,
// and, when away, all three into the away row. One grouped read by date through the table layer.
// Throws TableError.
HoursOverview scanHoursOverview(table::Table& timer, int year);

} // namespace tav
