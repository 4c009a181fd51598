/*
 * Runs the overtime statistics from start to finish: opens the staff table if needed, calculates
 * the lines, writes the page and shows it. Each step that fails before the page is written ends
 * the run with false.
 */
#include "overtimestatistics.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/tableoperations.h"
#include "desktop/desktoptools.h"
#include "overtimepage.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace tav {

bool runOvertimeStatistics(TDataFiler& module)
{
    table::Table& staff = module.PersonTable;
    if (!staff.isOpen() && !tableops::openTable(staff))
        return false;
    std::vector<OvertimeLine> lines;
    const QString path = overtimePagePath();
    {
        // The block ends the wait cursor before the document is opened.
        const WaitCursor wait;
        if (!tableops::attempt(module.TidTable, u"Kan ikke lage overtidsstatistikken"_s, [&] {
                const int year = appState().workingYear.toInt();
                lines = overtimeLines(module.TidTable, staff, year);
                // Needs the lines from the call above, and stays inside attempt because it reads
                // the table too.
                addLimitFigures(lines, module.TidTable, year, rules::overtimeLimits());
            }))
            return false;
        if (!writeOvertimePage(path, lines, rules::overtimeLimits())) {
            message(u"Kan ikke skrive filen "_s + QDir::toNativeSeparators(path), QString(), QString(),
                    MessageKind::Error);
            return false;
        }
    }
    // The page is already written, so a missing viewer gives a message but still counts as
    // success.
    if (!openDocument(path))
        message(u"Finner ikke noe program som kan vise "_s + QDir::toNativeSeparators(path));
    return true;
}

} // namespace tav
