/*
 * Turns text typed into settings fields into the form kept for it, and stored yes/no texts back
 * into ticks; the functions share no state, and clockText answers bad input with nullopt where
 * integerOr uses its fallback.
 */
#include "settingvalues.h"

#include "core/typedtext.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tav::settingvalues {

std::optional<QString> clockText(const QString& typed)
{
    QString text = typed.trimmed();
    // The last test strips blanks and mask underscores from `text` itself, so "__:__" counts as no
    // time and "7: 30" goes on to the patterns as "7:30".
    if (text.isEmpty() || text == u":"_s || text.remove(u' ').remove(u'_') == u":"_s)
        return QString();
    static const QRegularExpression separated(u"^(\\d{1,2})[:.](\\d{2})$"_s);
    // The last two digits are left for the minutes: "730" gives 7 and 30, "0730" gives 07 and 30.
    static const QRegularExpression digits(u"^(\\d{1,2})(\\d{2})$"_s);
    QRegularExpressionMatch m = separated.match(text);
    if (!m.hasMatch())
        m = digits.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return u"%1:%2"_s.arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

int integerOr(const QString& typed, int fallback)
{
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool isNumberText(const QString& typed)
{
    bool ok = false;
    parseNumberText(typed.trimmed(), &ok);
    return ok || typed.trimmed().isEmpty();
}

QString yesNoText(bool ticked)
{
    return ticked ? u"Ja"_s : u"Nei"_s;
}

bool yesNoTicked(const QString& stored, bool tickedUnlessNo)
{
    // An empty stored value is ticked here but unticked below.
    if (tickedUnlessNo)
        return stored.compare(u"Nei"_s, Qt::CaseInsensitive) != 0;
    return stored.compare(u"Ja"_s, Qt::CaseInsensitive) == 0;
}

} // namespace tav::settingvalues
