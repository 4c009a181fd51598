#pragma once

namespace tav {

class TDataFiler;

// "&Overtid statistikk": the page "Overtid.htm" for the working year written to the export folder and
// shown by the desktop's browser, with each employee's overtime against the limits while they are on. A
// failure is shown; TIMER is left as it was either way. True when the page was written.
bool runOvertimeStatistics(TDataFiler& module);

} // namespace tav
