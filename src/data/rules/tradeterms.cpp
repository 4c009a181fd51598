/*
 * Looks the terms text up in a fixed table and adds the days found to today's date.
 */
#include "tradeterms.h"

#include "core/settings.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

int paymentDays(const QString& terms)
{
    static const struct
    {
        QString text;
        int days;
    } known[] = {{u"Omgående"_s, 1},  {u"7 dager"_s, 7},   {u"10 dager"_s, 10}, {u"14 dager"_s, 14},
                 {u"30 dager"_s, 30}, {u"60 dager"_s, 60}, {u"90 dager"_s, 90}};
    // The comparison is exact, so a text with other capitals or spacing counts as unknown.
    for (const auto& k : known) {
        if (k.text == terms)
            return k.days;
    }
    return -1;
}

QDateTime dueDate(const QString& terms, const QDateTime& now)
{
    const QString text = terms.isEmpty() ? settings().readString(u"FakturaDager"_s) : terms;
    const int days = paymentDays(text);
    if (days < 0)
        return now;
    // With "14 dager" on 3 May at 15:20 the result is 17 May at 00:00.
    return QDateTime(now.date().addDays(days), QTime(0, 0));
}

QDateTime dueDate(const QString& terms)
{
    return dueDate(terms, QDateTime::currentDateTime());
}

} // namespace tav::rules
