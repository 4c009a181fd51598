#pragma once

#include <QString>

#include <vector>

namespace tav::table {
class Table;
}

namespace tav {

// One employee's line of the overtime statistics for a year.
struct OvertimeLine
{
    QString initials;
    QString name;
    double hours = 0;    // normal + 50 % + 100 %, absence included
    double overtime = 0; // 50 % + 100 %
    int days = 0;        // distinct dates with records
    // The figure for the labour inspectorate: overtime less half a day's worth per two days worked.
    double computedOvertime() const { return overtime - double(days / 2); }
};

// The lines of every employee of Ansatt (in the order of their initials) for `year`, read through views
// of their own: the shared tables' filters, cursors and bound controls are left alone. One grouped read
// of the hours by employee and date. Throws TableError.
std::vector<OvertimeLine> overtimeLines(const table::Table& timer, const table::Table& ansatt, int year);

} // namespace tav
