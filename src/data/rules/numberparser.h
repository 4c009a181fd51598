#pragma once

#include <QString>

#include <optional>

namespace tav::rules {

// Reads an amount or quantity typed as text the forgiving way the goods and pay windows expect:
// spaces removed, "," read as ".", every character other than a digit, "+", "-", "." or "E" dropped;
// 0 when what is left is not a number.
double parseNumber(const QString& text);

// The same reading, but a text that holds no number (empty, or nothing convertible left) gives no value,
// so a window can say so instead of taking 0.
std::optional<double> parseNumberStrict(const QString& text);

} // namespace tav::rules
