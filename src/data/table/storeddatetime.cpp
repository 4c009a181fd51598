/*
 * Writes a date-time as text of fixed width straight into a buffer of known length.
 */
#include "storeddatetime.h"

namespace tav::table {

QString storedDateTimeText(const QDateTime& moment)
{
    if (!moment.isValid())
        return QString();
    const QDate date = moment.date();
    const QTime time = moment.time();
    const int year = date.year();
    if (year < 1 || year > 9999) // a sign or a fifth digit: the general formatter knows those
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // 17 digits and six marks make 23. The buffer starts uninitialized, so each place must be
    // written below.
    QString text(23, Qt::Uninitialized);
    QChar* out = text.data();
    // Fills from the last digit back, padding with zeros: put(7, 3) writes 007 and moves out on by
    // 3.
    auto put = [&](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
        out += digits;
    };
    auto mark = [&](char16_t c) { *out++ = QChar(c); };
    put(year, 4);
    mark(u'-');
    put(date.month(), 2);
    mark(u'-');
    put(date.day(), 2);
    mark(u' ');
    put(time.hour(), 2);
    mark(u':');
    put(time.minute(), 2);
    mark(u':');
    put(time.second(), 2);
    mark(u'.');
    put(time.msec(), 3);
    return text;
}

} // namespace tav::table
