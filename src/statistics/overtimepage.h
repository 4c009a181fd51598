#pragma once

#include "overtimefigures.h"

#include <QString>

#include <vector>

namespace tav {

// The overtime statistics as the web page "Overtid.htm": one table row per employee, every value
// HTML-escaped, UTF-8 as the page's head declares.
QString overtimePage(const std::vector<OvertimeLine>& lines);

// Writes the page whole to `path` (beside the old file, then renamed over it). False, with the old file
// left as it was, when it cannot be written.
bool writeOvertimePage(const QString& path, const std::vector<OvertimeLine>& lines);

// "Overtid.htm" in the export folder.
QString overtimePagePath();

} // namespace tav
