#pragma once

#include "data/rules/overtimelimits.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tav::table {
class Table;
}

namespace tav {

// An employee's overtime against the working-time limits, over the windows that end in the year: the
// window of each length with the most overtime beside its limit, and every window that passes one.
struct OvertimeAgainstLimits
{
    QList<rules::LimitBreach> largest; // 7, 28 and 364 days
    QList<rules::LimitBreach> passed;
};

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
    std::optional<OvertimeAgainstLimits> limits; // only while the limits are on
};

// The lines of every employee of Ansatt (in the order of their initials) for `year`, read through views
// of their own: the shared tables' filters, cursors and bound controls are left alone. One grouped read
// of the hours by employee and date. Throws TableError.
std::vector<OvertimeLine> overtimeLines(const table::Table& timer, const table::Table& ansatt, int year);

// With the limits on, gives every line its overtime against them for the windows ending in `year`: one
// grouped sum by employee and date over the year and the 363 days before it. Lines are left alone while the
// limits are off. Throws TableError.
void addLimitFigures(std::vector<OvertimeLine>& lines, const table::Table& timer, int year,
                     const rules::OvertimeLimits& limits);

} // namespace tav
