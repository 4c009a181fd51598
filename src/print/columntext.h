#pragma once

#include <QString>

namespace tav {

// Column text helpers: every printed list builds its fixed-width lines with these and the
// fixed-pitch body font, so the columns line up on paper.

// Appends spaces until the text is at least width long, then keeps its first width characters.
QString PadRight(const QString& text, int width);

// Prepends spaces until the text is at least width long, then keeps its first width characters.
QString PadLeft(const QString& text, int width);

// Fixed-point text with "." as decimal point, right-justified in width characters (longer when it
// does not fit). Width 0 with decimals 0 gives the shortest form (at most two decimals, no trailing
// zeros or point); width 100 gives the text without leading spaces.
QString FormatNumber(int width, int decimals, double value);

} // namespace tav
