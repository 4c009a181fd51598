/*
 * Splits comma-separated text into a bounded list of name parts.
 */
#include "namelist.h"

namespace tav::sync {

QStringList parseNameList(const QString& text)
{
    QStringList parts;
    const QStringList pieces = text.split(QLatin1Char(','));
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        // Tested after the empty check, so empty pieces use up no places.
        if (parts.size() == kMaxNameParts)
            break;
        parts.append(piece.left(kMaxNamePartLength));
    }
    return parts;
}

} // namespace tav::sync
