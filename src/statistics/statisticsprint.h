#pragma once

#include "absencefigures.h"

#include <QString>

namespace tav {

struct ChartData;
struct HoursOverview;

// The printouts of the statistics through the list printer, each with its chart below the figures.
// False when the printer choice was cancelled.

// The absence statistics "FRAVÆR": the heading line for the period and year, then the grid's rows.
bool printAbsenceStatistics(const AbsenceGrid& grid, const QString& periodText, const QString& year,
                            const ChartData& chart);
// The hours overview's picture under its caption.
bool printHoursOverview(const HoursOverview& overview, const QString& caption, const ChartData& chart);

} // namespace tav
