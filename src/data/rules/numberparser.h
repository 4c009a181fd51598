#pragma once

#include <QString>

namespace tav::rules {

// Reads an amount or quantity typed as text the forgiving way the goods and pay windows expect:
// spaces removed, "," read as ".", every character other than a digit, "+", "-", "." or "E" dropped;
// 0 when what is left is not a number.
double parseNumber(const QString& text);

} // namespace tav::rules
