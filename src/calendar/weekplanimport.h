#pragma once

#include "weekplan.h"

namespace tav {
class TDataFiler;
}

namespace tav::calendar {

// Appends one hours record per period (DATO, FRA, TIL, and TYPE := marker byte - 1; everything else
// from the new-record rules, the hours from the post rules) and returns how many were saved. A record
// the rules refuse is reported by the save, cancelled, and ends the import; those saved before stay.
int importWeekPlan(TDataFiler& module, const QList<PlannedPeriod>& periods);

} // namespace tav::calendar
