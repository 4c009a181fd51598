#include "timecalc.h"

#include <algorithm>

namespace tav::rules {

namespace {

const QString kLateLimit = QStringLiteral("21:00");
const QString kSaturdaySplit = QStringLiteral("12:00");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

int wholeNumber(const QString& text)
{
    return allDigits(text) ? text.toInt() : 0;
}

const QString& earlier(const QString& a, const QString& b)
{
    return b < a ? b : a;
}
const QString& later(const QString& a, const QString& b)
{
    return b > a ? b : a;
}

// Sum of the pause lengths (in hours) whose start lies in the interval; `inclusive` picks the
// bounds. A pause without a start is never inside.
double pausesWithin(const WorkTimeSettings& s, const QString& low, const QString& high, bool inclusive)
{
    double hours = 0;
    for (std::size_t i = 0; i < s.pauseStart.size(); ++i) {
        const QString& start = s.pauseStart[i];
        if (start.isEmpty())
            continue;
        const bool inside = inclusive ? (low <= start && start <= high) : (low < start && start < high);
        if (inside)
            hours += s.pauseMinutes[i] / 60.0;
    }
    return hours;
}

void splitWorkday(const QString& from, const QString& to, const WorkTimeSettings& s, HoursSplit& h)
{
    const QString& dayEnd = s.dayEnd;
    if (from >= kLateLimit) {
        h.full = h.normal;
        h.half = 0;
        h.normal = 0;
    }
    if (from >= dayEnd) {
        h.half = h.normal;
        h.normal = 0;
    }
    if (h.normal > 8) {
        h.half = h.normal - 8;
        h.normal = 8;
    }
    if (h.half > 5) {
        h.full = h.half - 5;
        h.half = 5;
    }
    // The 8- and 5-hour limits above come before the pauses on purpose.
    h.normal -= pausesWithin(s, from, earlier(to, dayEnd), false);

    QString lateStart = from;
    if (to > dayEnd) {
        lateStart = later(from, dayEnd);
        h.half -= pausesWithin(s, lateStart, earlier(to, kLateLimit), true);
    }
    if (to > kLateLimit)
        h.full -= pausesWithin(s, later(kLateLimit, lateStart), to, true);
}

void splitSaturday(const QString& from, const QString& to, const WorkTimeSettings& s, HoursSplit& h)
{
    h.half = h.normal;
    h.normal = 0;
    const bool longDay = h.half > 4;
    QString split = to;
    if (longDay) {
        h.full = h.half - 4;
        h.half = 4;
        split = kSaturdaySplit;
    } else {
        h.full = 0;
    }
    h.half -= pausesWithin(s, from, split, false);
    if (longDay)
        h.full -= pausesWithin(s, kSaturdaySplit, to, false);
}

} // namespace

WorkTimeSettings& workTimeSettings()
{
    static WorkTimeSettings settings;
    return settings;
}

Weekday weekdayOf(const QDate& date)
{
    if (!date.isValid())
        return Weekday::Saturday;
    return static_cast<Weekday>(date.dayOfWeek() % 7); // Qt: Monday 1 .. Sunday 7
}

QString normaliseTime(const QString& typed)
{
    QString s;
    for (QChar c : typed) {
        if (isDigit(c) || c == u':')
            s.append(c);
    }
    switch (s.size()) {
    case 1:
        if (s[0] != u'0' && isDigit(s[0]))
            return QLatin1Char('0') + s + QStringLiteral(":00");
        break;
    case 2:
        if (allDigits(s))
            return s + QStringLiteral(":00");
        break;
    case 3:
        if (allDigits(s) && s[0] != u'0')
            return QLatin1Char('0') + s.left(1) + QLatin1Char(':') + s.mid(1);
        break;
    case 4:
        if (allDigits(s))
            return s.left(2) + QLatin1Char(':') + s.mid(2);
        break;
    default:
        break;
    }
    return typed;
}

double clockHours(const QString& time)
{
    return wholeNumber(time.left(2)) + wholeNumber(time.mid(3, 2)) / 60.0;
}

HoursSplit splitHours(const QString& from, const QString& to, Weekday day, const WorkTimeSettings& settings)
{
    HoursSplit h;
    h.normal = clockHours(to) - clockHours(from); // no wrap past midnight
    switch (day) {
    case Weekday::Sunday:
        h.normal -= pausesWithin(settings, from, to, false);
        h.full = h.normal;
        h.normal = 0;
        h.half = 0;
        break;
    case Weekday::Saturday:
        splitSaturday(from, to, settings, h);
        break;
    default:
        splitWorkday(from, to, settings, h);
        break;
    }
    if (h.half < 0) {
        h.normal += h.half;
        h.half = 0;
    }
    if (h.full < 0) {
        h.normal += h.full;
        h.full = 0;
    }
    return h;
}

bool hoursNeedCalculation(double normal, double half, double full, bool recalculate)
{
    return recalculate || (normal == 0 && half == 0 && full == 0);
}

} // namespace tav::rules
