/*
 * Holds the one AppState of the process and fills in its working period, a full calendar year.
 */
#include "appstate.h"

#include <QDate>

namespace tav {

AppState& appState()
{
    static AppState state;
    return state;
}

void initWorkingPeriod()
{
    AppState& s = appState();
    s.workingYear = QString::number(QDate::currentDate().year());
    s.periodStart = QStringLiteral("01.01.") + s.workingYear;
    s.periodEnd = QStringLiteral("31.12.") + s.workingYear;
    // Both bounds belong to the period.
    s.periodFilter = QStringLiteral("DATO<='") + s.periodEnd + QStringLiteral("' AND DATO>='") +
                     s.periodStart + QStringLiteral("'");
}

} // namespace tav
