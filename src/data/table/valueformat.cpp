/*
 * Converts date-times to and from day numbers and turns numbers, money and date-times into
 * Norwegian display text. The two day-number functions mirror each other around one day zero and
 * treat dates before it alike. The number functions first let Qt write plain digits with a decimal
 * point, then trim, group and put in the comma. Nothing is kept between calls; generalNumber and
 * formatDateTime answer unusable input with an empty text.
 */
#include "valueformat.h"

#include <QRegularExpression>

#include <cmath>

namespace tav::table {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
// Norwegian groups thousands with a no-break space.
constexpr char16_t kGroup = u'\u00a0';

QString groupDigits(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QChar(kGroup);
        out += digits.at(i);
    }
    return out;
}

} // namespace

double toDayNumber(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0;
    // 06:00 on 29.12.1899 has days -1 and fraction 0.25, and gives -1.25, not -0.75.
    const qint64 days = kDayZero.daysTo(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / double(kMsPerDay);
    // Before day zero the fraction still counts forward within the day, as the old date type did.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDayNumber(double days)
{
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    qint64 ms = qint64(std::llround(fraction * kMsPerDay));
    qint64 day = qint64(whole);
    // Rounding to milliseconds can fill the whole day, which is no valid QTime: 1.9999999999 gives
    // 86400000 ms and becomes day 2 at 00:00.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        day += days >= 0 ? 1 : -1;
    }
    return QDateTime(kDayZero.addDays(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString generalNumber(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString();
    // Fifteen digits hide binary noise, so 0.1 + 0.2 gives "0.3". Values that come out with an
    // exponent are written again in full: 1e15 ends as "1000000000000000".
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e'))
        text = QString::number(value, 'f', 6);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative such as -0.0000001 is written "-0.000000" and trimmed to "-0".
    if (text == u"-0")
        text = QStringLiteral("0");
    text.replace(u'.', u',');
    return text;
}

QString formatNumber(const QString& formatText, double value)
{
    // Sections "positive;negative;zero": the first one serves when the others are missing.
    const QStringList sections = formatText.split(u';');
    QString format = sections.value(0);
    bool negativeSection = false;
    // A negative section brings its own sign, so none is added later: "0.00;(0.00)" shows -5 as
    // "(5,00)". An empty section falls back to the first.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        format = sections.at(1);
        negativeSection = true;
    } else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        format = sections.at(2);
    }
    int first = -1;
    int last = -1;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return format;
    const QString prefix = format.left(first);
    const QString suffix = format.mid(last + 1);
    const QString pattern = format.mid(first, last - first + 1);
    const int point = pattern.indexOf(u'.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = minFrac + int(fracPart.count(u'#'));

    const double magnitude = std::fabs(value);
    // Rounds to the most decimals allowed, then cuts zeros beyond the required ones: "0.0##" shows
    // 1.5 as "1,5".
    QString digits = QString::number(magnitude, 'f', maxFrac);
    QString whole = digits.section(u'.', 0, 0);
    QString frac = digits.contains(u'.') ? digits.section(u'.', 1) : QString();
    while (frac.size() > minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    // With no "0" before the point, "####.##" shows 0.5 as ",5"; a zero value leaves nothing here
    // and gets its "0" below.
    if (whole == u"0" && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (grouping)
        whole = groupDigits(whole);
    QString body = whole;
    if (!frac.isEmpty())
        body += u',' + frac;
    if (body.isEmpty())
        body = QStringLiteral("0");
    // The sign follows the rounded digits, so -0.004 through "0.00" shows "0,00" without a minus.
    const bool showsNonZero = body.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const QString sign = (value < 0 && !negativeSection && showsNonZero) ? QStringLiteral("-") : QString();
    return prefix + sign + body + suffix;
}

QString moneyText(double value)
{
    // Rounded before the sign is chosen, so -0.001 shows as "kr 0,00".
    const double rounded = std::round(std::fabs(value) * 100.0) / 100.0;
    const QString digits = QString::number(rounded, 'f', 2);
    const QString body = groupDigits(digits.section(u'.', 0, 0)) + u',' + digits.section(u'.', 1);
    return (value < 0 && rounded != 0 ? QStringLiteral("kr -") : QStringLiteral("kr ")) + body;
}

QString formatDateTime(const QString& format, const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    if (format.isEmpty()) {
        const bool hasTime = value.time().msecsSinceStartOfDay() != 0;
        return value.toString(hasTime ? QStringLiteral("dd.MM.yyyy hh:mm:ss") : QStringLiteral("dd.MM.yyyy"));
    }
    // The old formats say "mm" for months and "nn" for minutes; "mm" right after "hh" means minutes.
    QString qt;
    const QString f = format;
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i).toLower();
        int run = 1;
        while (i + run < f.size() && f.at(i + run).toLower() == c)
            ++run;
        const QString piece = f.mid(i, run);
        if (c == u'm') {
            // This looks at the Qt text built so far: the hour must come directly before, with at
            // most a colon between.
            const bool afterHour =
                qt.endsWith(u'h') || qt.endsWith(QStringLiteral("h:")) || qt.endsWith(QStringLiteral("hh:"));
            qt += afterHour ? QString(run, u'm') : QString(run, u'M');
        } else if (c == u'n') {
            qt += QString(run, u'm');
        } else if (c == u'd' || c == u'y' || c == u'h' || c == u's') {
            qt += QString(run, c);
        } else if (c.isLetter()) {
            // Qt reads letters such as t and z as fields, so the T in "ddThh" is quoted to come
            // out as text.
            qt += u'\'' + piece + u'\'';
        } else {
            qt += piece;
        }
        i += run;
    }
    return value.toString(qt);
}

} // namespace tav::table
