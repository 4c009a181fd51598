#pragma once

namespace tav {

// The actions of the error window's "&Handling" menu.
void quitProgram();               // "Avslutt program": closing flag, then an orderly end of the run
[[noreturn]] void abortProgram(); // "Avbryt program": closing flag, then the process ends at once with 0
bool showLogFile();               // "Vis loggfil": the log file in the program the desktop associates

} // namespace tav
