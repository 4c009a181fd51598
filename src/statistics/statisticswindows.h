#pragma once

namespace tav {

class TDataFiler;

// Installs the openers of the hours overview, the absence statistics and the overtime page.
void installStatisticsWindows(TDataFiler& module);

} // namespace tav
