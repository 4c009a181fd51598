#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::rules {

// Normal, 50 % and 100 % hours of the records an hours table shows.
struct HourSums
{
    double normal = 0; // TIMER
    double half = 0;   // OVERTID_50
    double full = 0;   // OVERTID_10
    double total() const { return normal + half + full; }
};

// Summed by the table layer over the current view (filter, range, link), in one query.
HourSums sumHours(table::Table& timer);

} // namespace tav::rules
