/*
 * Runs a report through tableops::attempt and aborts the open print job on failure.
 */
#include "reportguard.h"

#include "data/tableoperations.h"
#include "print/prnproc.h"

namespace tav {

bool guardedReport(table::Table& t, const QString& failureText, const std::function<void()>& report)
{
    if (tableops::attempt(t, failureText, report))
        return true;
    // The report can fail with no job in progress.
    if (prnproc().jobInProgress())
        prnproc().abortJob();
    return false;
}

} // namespace tav
