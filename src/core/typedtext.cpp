/*
 * Turns dates and numbers between typed text and values, and shows one-button messages by handing
 * a request to the prompter. What numberText writes, parseNumberText can read back, rounded to two
 * decimals.
 */
#include "core/typedtext.h"

#include "core/prompter.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav {

void showBox(const QString& caption, const QString& text)
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = caption;
    r.texts = {text};
    r.buttons = {u"OK"_s};
    prompter().ask(r);
}

QDate parseDateText(const QString& text)
{
    static const QRegularExpression form(u"^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})\\s*$"_s);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QDate();
    int year = m.captured(3).toInt();
    // A typed 49 gives 2049 and 50 gives 1950; four digits are taken as they stand.
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    // QDate checks the calendar: 31.2.2024 fits the pattern but still comes back invalid.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

double parseNumberText(const QString& text, bool* ok)
{
    QString s = text.trimmed();
    if (s.isEmpty()) {
        *ok = true;
        return 0;
    }
    s.replace(u',', u'.');
    return s.toDouble(ok);
}

QString numberText(double value)
{
    // The 1e15 bound keeps the cast to qint64 within range.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    QString s = QString::number(value, 'f', 2);
    // 1.50 ends as 1,5; 2.001 was rounded to 2.00, so it loses the point too and ends as 2.
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',');
}

} // namespace tav
