#pragma once

#include <QFont>
#include <QString>

namespace tav {

// The font faces the printouts name resolve to Debian's fonts: "Arial", "Courier New" and
// "Times New Roman" to the metric-compatible Liberation fonts, "Arial Black" to a heavy sans.
void installPrintFontSubstitutions();

// A font of the named face at points on a device of dpi dots per inch. The size is set in device
// pixels so that measuring and drawing agree on every target, scaled or not.
QFont printFont(const QString& face, int points, int dpi, bool bold = false, bool italic = false,
                bool underline = false, bool strikeOut = false);

} // namespace tav
