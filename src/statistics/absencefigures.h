#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace tav::table {
class Table;
}

namespace tav {

// The absence statistics of a year or one month of it: hours per absence kind 16..25, the hours of
// occupational injury among them, and the hours of every record in the period.
struct AbsenceFigures
{
    static constexpr int kFirstKind = 16;
    static constexpr int kKinds = 10;
    std::array<double, kKinds> kinds{};
    double injury = 0;
    double total = 0;

    double absence() const; // the ten kinds together
};

// The kind names "Egenmelding" .. "SKOFT" in the order of kinds 16..25.
QStringList absenceKindNames();

// Sums the records the hours table shows now (its filter, range and link) dated in `year`, in month
// 1..12 or the whole year (0). Absence of a kind outside 16..25 counts in the total only. Two grouped
// reads through the table layer. Throws TableError.
AbsenceFigures scanAbsence(table::Table& timer, int year, int month);

// The grid of the absence window: 14 rows of kind, hours and percentage, with row 0 the heading, rows
// 1..10 the kinds, then "Sum fravær", "Herav yrkesskade" and "Total timer". A percentage whose divisor
// is 0 stays empty.
using AbsenceGrid = std::array<std::array<QString, 3>, 14>;
AbsenceGrid absenceGrid(const AbsenceFigures& figures);

// The text of the period list: "Hele året" (0) or the month's name.
QString absencePeriodText(int month);

} // namespace tav
