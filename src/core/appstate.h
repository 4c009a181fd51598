#pragma once

#include "commandline.h"

#include <QString>

namespace tav {

// Process-wide state of a run that many windows and rules read.
struct AppState
{
    QString title = QStringLiteral("Prosjekt");
    QString workingYear;  // 4 characters
    QString periodStart;  // dd.MM.yyyy
    QString periodEnd;    // dd.MM.yyyy
    QString periodFilter; // a filter expression on DATO
    bool closing = false;
    bool mainWindowShown = false;
    QString programPart;     // the program-part name of the system information, set by the first window
    CommandLine commandLine; // the switches the program was started with
};

AppState& appState();

// Sets the working year and period from today's date.
void initWorkingPeriod();

} // namespace tav
