/*
 * Connects the statistics to the program's window openers by storing one function for each of the
 * three.
 */
#include "statisticswindows.h"

#include "fraverform.h"
#include "overtimestatistics.h"
#include "timeoversiktform.h"
#include "widgets/windowopeners.h"

namespace tav {

void installStatisticsWindows(TDataFiler& module)
{
    WindowOpeners& o = windowOpeners();
    // The stored functions hold the module by reference, so it must outlive their last call.
    o.hoursOverview = [&module](const QString& caption, const QString& condition, QWidget* parent) {
        return TTimeOversiktForm::open(module, caption, condition, parent);
    };
    o.absenceStatistics = [&module](QWidget* parent) { TFraverForm::open(module, parent); };
    o.overtimeStatistics = [&module](QWidget*) { runOvertimeStatistics(module); };
}

} // namespace tav
