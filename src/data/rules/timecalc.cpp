#include "timecalc.h"

#include <QLocale>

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

// How the bounds of a pause interval count.
enum class Bounds { Strict, Inclusive, UpperStrict };

void note(SplitNotes* notes, const QString& text)
{
    if (notes)
        notes->append(text);
}

// Sum of the pause lengths (in hours) whose start lies in the interval from `low` to `high`. A pause
// without a start is never inside. Each pause taken is noted with the part (`from`) it is taken from.
double pausesWithin(const WorkTimeSettings& s, const QString& low, const QString& high, Bounds bounds,
                    SplitNotes* notes, const QString& from)
{
    double hours = 0;
    for (std::size_t i = 0; i < s.pauseStart.size(); ++i) {
        const QString& start = s.pauseStart[i];
        if (start.isEmpty())
            continue;
        const bool aboveLow = bounds == Bounds::Strict ? low < start : low <= start;
        const bool belowHigh = bounds == Bounds::Inclusive ? start <= high : start < high;
        if (aboveLow && belowHigh) {
            hours += s.pauseMinutes[i] / 60.0;
            if (s.pauseMinutes[i] != 0)
                note(notes, QStringLiteral("pause %1 (%2 min) trukket fra %3")
                                .arg(start)
                                .arg(s.pauseMinutes[i])
                                .arg(from));
        }
    }
    return hours;
}

const QString kNormal = QStringLiteral("normaltid");
const QString kHalf = QStringLiteral("50 %");
const QString kFull = QStringLiteral("100 %");

// The end of the normal working day. An empty setting means the normal day has no end of its own: it
// runs to the 21:00 limit, so no hour becomes overtime by the clock before then.
const QString& dayEndOf(const WorkTimeSettings& s)
{
    return s.dayEnd.isEmpty() ? kLateLimit : s.dayEnd;
}

// Step 1: a start at or after 21:00 is all 100 %.
void lateStartIsFullOvertime(const QString& from, HoursSplit& h, SplitNotes* notes)
{
    if (from >= kLateLimit) {
        note(notes, QStringLiteral("start %1 eller senere: alt 100 %").arg(kLateLimit));
        h.full = h.normal;
        h.half = 0;
        h.normal = 0;
    }
}

// Step 2: a start at or after the end of the working day is all 50 %.
void startAfterDayEndIsHalfOvertime(const QString& from, const WorkTimeSettings& s, HoursSplit& h,
                                    SplitNotes* notes)
{
    if (from >= dayEndOf(s)) {
        if (h.normal != 0)
            note(notes, QStringLiteral("start etter arbeidsdagens slutt %1: 50 %").arg(dayEndOf(s)));
        h.half = h.normal;
        h.normal = 0;
    }
}

// Steps 3 and 4: above 8 normal hours comes 50 %, above 5 hours at 50 % comes 100 %. These limits come
// before the pauses on purpose.
void applyDailyLimits(HoursSplit& h, SplitNotes* notes)
{
    if (h.normal > 8) {
        note(notes, QStringLiteral("over 8 timer: 50 %"));
        h.half = h.normal - 8;
        h.normal = 8;
    }
    if (h.half > 5) {
        note(notes, QStringLiteral("over 5 timer 50 %: 100 %"));
        h.full = h.half - 5;
        h.half = 5;
    }
}

// Step 5: pauses inside the normal day (both bounds strict).
void deductNormalPauses(const QString& from, const QString& to, const WorkTimeSettings& s, HoursSplit& h,
                        SplitNotes* notes)
{
    h.normal -= pausesWithin(s, from, earlier(to, dayEndOf(s)), Bounds::Strict, notes, kNormal);
}

// Step 6: pauses in the 50 % evening, from the day end up to (not including) the earlier of the end and
// 21:00: a pause at 21:00 belongs to the 100 % step alone. Returns where the evening began, for step 7.
QString deductHalfOvertimePauses(const QString& from, const QString& to, const WorkTimeSettings& s,
                                 HoursSplit& h, SplitNotes* notes)
{
    const QString& dayEnd = dayEndOf(s);
    if (!(to > dayEnd))
        return from;
    const QString eveningStart = later(from, dayEnd);
    const QString& eveningEnd = earlier(to, kLateLimit);
    h.half -= pausesWithin(s, eveningStart, eveningEnd, Bounds::UpperStrict, notes, kHalf);
    return eveningStart;
}

// Step 7: pauses after 21:00 (both bounds inclusive).
void deductFullOvertimePauses(const QString& eveningStart, const QString& to, const WorkTimeSettings& s,
                              HoursSplit& h, SplitNotes* notes)
{
    if (to > kLateLimit)
        h.full -= pausesWithin(s, later(kLateLimit, eveningStart), to, Bounds::Inclusive, notes, kFull);
}

void splitWorkday(const QString& from, const QString& to, const WorkTimeSettings& s, HoursSplit& h,
                  SplitNotes* notes)
{
    lateStartIsFullOvertime(from, h, notes);
    startAfterDayEndIsHalfOvertime(from, s, h, notes);
    applyDailyLimits(h, notes);
    deductNormalPauses(from, to, s, h, notes);
    const QString eveningStart = deductHalfOvertimePauses(from, to, s, h, notes);
    deductFullOvertimePauses(eveningStart, to, s, h, notes);
}

// Sunday: everything after the pauses is 100 %.
void splitSunday(const QString& from, const QString& to, const WorkTimeSettings& s, HoursSplit& h,
                 SplitNotes* notes)
{
    note(notes, QStringLiteral("søndag: alt 100 %"));
    h.normal -= pausesWithin(s, from, to, Bounds::Strict, notes, kFull);
    h.full = h.normal;
    h.normal = 0;
    h.half = 0;
}

// Saturday: the first four hours are 50 %, the rest 100 %.
void splitSaturday(const QString& from, const QString& to, const WorkTimeSettings& s, HoursSplit& h,
                   SplitNotes* notes)
{
    note(notes, QStringLiteral("lørdag: 50 %"));
    h.half = h.normal;
    h.normal = 0;
    const bool longDay = h.half > 4;
    QString split = to;
    if (longDay) {
        note(notes, QStringLiteral("over 4 timer: 100 %"));
        h.full = h.half - 4;
        h.half = 4;
        split = kSaturdaySplit;
    } else {
        h.full = 0;
    }
    h.half -= pausesWithin(s, from, split, Bounds::Strict, notes, kHalf);
    if (longDay)
        h.full -= pausesWithin(s, kSaturdaySplit, to, Bounds::Strict, notes, kFull);
}

// Negative overtime (pauses deducted beyond it) goes back into the normal hours.
void foldNegativeOvertime(HoursSplit& h, SplitNotes* notes)
{
    if (h.half < 0 || h.full < 0)
        note(notes, QStringLiteral("pause ut over overtiden trukket fra normaltid"));
    if (h.half < 0) {
        h.normal += h.half;
        h.half = 0;
    }
    if (h.full < 0) {
        h.normal += h.full;
        h.full = 0;
    }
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

HoursSplit splitHours(const QString& from, const QString& to, Weekday day, const WorkTimeSettings& settings,
                      SplitNotes* notes)
{
    HoursSplit h;
    h.normal = clockHours(to) - clockHours(from); // no wrap past midnight
    switch (day) {
    case Weekday::Sunday:
        splitSunday(from, to, settings, h, notes);
        break;
    case Weekday::Saturday:
        splitSaturday(from, to, settings, h, notes);
        break;
    default:
        splitWorkday(from, to, settings, h, notes);
        break;
    }
    foldNegativeOvertime(h, notes);
    return h;
}

QString splitExplanation(const HoursSplit& h, const SplitNotes& notes)
{
    const QLocale nb(QLocale::NorwegianBokmal, QLocale::Norway);
    const QString result =
        QStringLiteral("%1 normal, %2 50 %, %3 100 %")
            .arg(nb.toString(h.normal, 'f', 2), nb.toString(h.half, 'f', 2), nb.toString(h.full, 'f', 2));
    return notes.isEmpty() ? result + QStringLiteral(": alt normaltid")
                           : result + QStringLiteral(": ") + notes.join(QStringLiteral("; "));
}

bool hoursNeedCalculation(double normal, double half, double full, bool recalculate)
{
    return recalculate || (normal == 0 && half == 0 && full == 0);
}

} // namespace tav::rules
