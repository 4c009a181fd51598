#pragma once

#include "overtimefigures.h"

#include <QString>

#include <vector>

namespace tav {

// The overtime statistics as the web page "Overtid.htm": one table row per employee, every value
// HTML-escaped, UTF-8 as the page's head declares. With the limits on, each row also shows the largest
// overtime of 7 days, 4 weeks and 52 weeks beside its limit, and a second table lists every window that
// passes a limit; what passes is red.
QString overtimePage(const std::vector<OvertimeLine>& lines, const rules::OvertimeLimits& limits = {});

// Writes the page whole to `path` (beside the old file, then renamed over it). False, with the old file
// left as it was, when it cannot be written.
bool writeOvertimePage(const QString& path, const std::vector<OvertimeLine>& lines,
                       const rules::OvertimeLimits& limits = {});

// "Overtid.htm" in the export folder.
QString overtimePagePath();

} // namespace tav
