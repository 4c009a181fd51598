#pragma once

#include <QStringList>

namespace tav::tools {

// Prints the calculator's strip through the list printer: the firm's page header, the date, then the
// lines right-aligned in the body font. False when the user cancelled the print dialog.
bool printStrip(const QStringList& lines);

} // namespace tav::tools
