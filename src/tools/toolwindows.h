#pragma once

namespace tav {

class TDataFiler;

// Installs the openers of the tool windows: the calculator, the about box and the system information,
// the letter editor, the supplements, the hours distribution and the hours per customer. The
// calculator, the letter editor and the system information are made once and kept; each stands
// beside the window that asked last, so it can be used beside a modal caller too.
void installToolWindows(TDataFiler& module);

// Installs the system information opener alone, for a program of its own; without the data module
// (null) the window shows the program's facts only.
void installSystemInformation(TDataFiler* module);

} // namespace tav
