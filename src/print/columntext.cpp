/*
 * Turns text and numbers into pieces of a set character count; the pad functions cut what is too
 * long, while FormatNumber lets a number run past its width.
 */
#include "columntext.h"

namespace tav {

QString PadRight(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), u' ');
}

QString PadLeft(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    // Cuts at the right although it pads at the left: "12345" in width 3 gives "123".
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), u' ') + text;
}

QString FormatNumber(int width, int decimals, double value)
{
    if (width == 0 && decimals == 0) {
        // The point stops the loop, so "100.00" ends as "100" and "2.50" as "2.5".
        QString text = QString::number(value, 'f', 2);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    const QString text = QString::number(value, 'f', qMax(0, decimals));
    if (width == 100)
        return text;
    return text.rightJustified(width, u' ');
}

} // namespace tav
