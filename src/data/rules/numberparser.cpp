/*
 * Filters typed text down to number characters and converts what remains, with one strict reading
 * behind both functions.
 */
#include "numberparser.h"

#include <cmath>

namespace tav::rules {

std::optional<double> parseNumberStrict(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    // "1 234,50 kr" is kept as "1234.50" and reads as 1234.5.
    for (const QChar c : text) {
        if (c == u',')
            kept += u'.';
        else if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'E')
            kept += c;
    }
    bool ok = false;
    const double value = kept.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double parseNumber(const QString& text)
{
    return parseNumberStrict(text).value_or(0.0);
}

} // namespace tav::rules
