/*
 * Adds up the three hour columns in one call and gives zeros when the table is closed or the
 * result is incomplete.
 */
#include "hoursums.h"

#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

HourSums sumHours(table::Table& timer)
{
    if (!timer.isOpen())
        return HourSums();
    const std::vector<double> sums = timer.sum({u"TIMER"_s, u"OVERTID_50"_s, u"OVERTID_10"_s});
    HourSums s;
    if (sums.size() == 3) {
        s.normal = sums[0];
        s.half = sums[1];
        s.full = sums[2];
    }
    return s;
}

} // namespace tav::rules
