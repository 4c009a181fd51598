#pragma once

namespace tav {

class TDataFiler;

// Installs the openers of the tool windows: the calculator, the about box and the system information,
// the letter editor, the supplements, the hours distribution and the hours per customer. The
// calculator, the letter editor and the system information are made once and kept; each stands
// beside the window that asked last, so it can be used beside a modal caller too.
void installToolWindows(TDataFiler& module);

} // namespace tav
