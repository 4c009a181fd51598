#include "numberparser.h"

#include <cmath>

namespace tav::rules {

double parseNumber(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == u',')
            kept += u'.';
        else if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'E')
            kept += c;
    }
    bool ok = false;
    const double value = kept.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace tav::rules
