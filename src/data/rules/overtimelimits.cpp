/*
 * Sums overtime per day and slides windows of 7, 28 and 364 days over the sums to find where a
 * limit is passed. Grouped queries give maps by date, RunningTotals turns such a map into
 * cumulative sums, and the scans read each window from those as one subtraction. What they find
 * travels as LimitBreach values, which breachText puts into words. The limits live in one shared
 * object that loadOvertimeLimitSettings fills; until it has run, the check is off.
 */
#include "overtimelimits.h"

#include "core/messages.h"
#include "core/settings.h"
#include "data/filtervalues.h"
#include "data/table/table.h"
#include "ownview.h"

#include <QLocale>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

constexpr int kWindows[] = {7, 28, 364};
constexpr double kSlack = 1e-9; // sums of hundredths: a limit met exactly is not passed

// Running totals of the overtime per day from `first`: total(d) is the sum of the days before d.
class RunningTotals
{
public:
    // The vector holds one entry more than there are days, with entry 0 as zero, and a date
    // missing from the map adds nothing. An inverted range leaves just the zero entry, so its
    // windows sum to 0.
    RunningTotals(const std::map<QDate, double>& perDay, const QDate& first, const QDate& last)
        : m_first(first)
    {
        const qint64 days = first.daysTo(last) + 1;
        m_totals.assign(size_t(std::max<qint64>(days, 0)) + 1, 0.0);
        for (qint64 i = 0; i < days; ++i) {
            const auto it = perDay.find(first.addDays(i));
            m_totals[size_t(i) + 1] = m_totals[size_t(i)] + (it == perDay.end() ? 0.0 : it->second);
        }
    }
    // The overtime of the window of `days` days ending on `end`.
    double window(const QDate& end, int days) const
    {
        // Both ends are clamped to the covered days, so days outside them count as no overtime.
        // For 7 days ending on day index 9, stop is 10 and start is 3, which sums indexes 3 to 9.
        const qint64 stop = std::clamp<qint64>(m_first.daysTo(end) + 1, 0, qint64(m_totals.size()) - 1);
        const qint64 start = std::clamp<qint64>(stop - days, 0, qint64(m_totals.size()) - 1);
        return m_totals[size_t(stop)] - m_totals[size_t(start)];
    }

private:
    QDate m_first;
    std::vector<double> m_totals;
};

LimitBreach breachOf(int days, double limit, double overtime, const QDate& end)
{
    // Both end days belong to the window: 7 days ending on 06.03.2026 begin 6 days earlier, on
    // 28.02.2026.
    return LimitBreach{days, limit, overtime, end.addDays(1 - days), end};
}

} // namespace

double OvertimeLimits::forWindow(int windowDays) const
{
    // A length other than 7 or 28 falls through to the 52-week limit.
    return windowDays == 7 ? per7Days : windowDays == 28 ? per4Weeks : per52Weeks;
}

bool LimitBreach::passesLimit() const
{
    return overtime > limit + kSlack;
}

QList<int> limitWindowDays()
{
    return {std::begin(kWindows), std::end(kWindows)};
}

OvertimeLimits& overtimeLimits()
{
    // One instance for the whole program; callers get a reference, so a change to it takes effect
    // at the next check.
    static OvertimeLimits limits;
    return limits;
}

std::map<QDate, double> overtimePerDay(const table::Table& hours, const QString& initials, const QDate& from,
                                       const QDate& toInclusive)
{
    // The span filter excludes its end date, hence the extra day to include the whole of
    // toInclusive.
    const auto view = openOwnView(hours, filtervalue::equalsText(u"INITIALER"_s, initials) + u" AND "_s +
                                             dateSpanFilter(from, toInclusive.addDays(1)));
    std::map<QDate, double> perDay;
    // Added rather than assigned, because groups whose DATO differs only in the time of day fall
    // on the same date here.
    for (const QVariantList& row : view->groupSums({u"DATO"_s}, {u"OVERTID_50"_s, u"OVERTID_10"_s}))
        perDay[row.at(0).toDateTime().date()] += row.at(1).toDouble() + row.at(2).toDouble();
    return perDay;
}

std::map<QString, std::map<QDate, double>>
overtimePerEmployeeAndDay(const table::Table& hours, const QDate& from, const QDate& toInclusive)
{
    // Only records with overtime: most hours are normal ones, and the groups stay few.
    const auto view = openOwnView(hours, dateSpanFilter(from, toInclusive.addDays(1)) +
                                             u" AND (OVERTID_50<>0 OR OVERTID_10<>0)"_s);
    std::map<QString, std::map<QDate, double>> perEmployee;
    for (const QVariantList& row :
         view->groupSums({u"INITIALER"_s, u"DATO"_s}, {u"OVERTID_50"_s, u"OVERTID_10"_s}))
        perEmployee[row.at(0).toString()][row.at(1).toDateTime().date()] +=
            row.at(2).toDouble() + row.at(3).toDouble();
    return perEmployee;
}

QList<LimitBreach> limitBreaches(const std::map<QDate, double>& perDay, const QDate& from,
                                 const QDate& toInclusive, const OvertimeLimits& limits)
{
    QList<LimitBreach> breaches;
    // The 364-day window ending on `from` begins 363 days earlier, so the totals must start there.
    const RunningTotals totals(perDay, from.addDays(-363), toInclusive);
    for (const int days : kWindows) {
        const double limit = limits.forWindow(days);
        // The highest window of the current unbroken row of end days over the limit; empty while
        // the limit is kept.
        std::optional<LimitBreach> run;
        for (QDate end = from; end <= toInclusive; end = end.addDays(1)) {
            const double overtime = totals.window(end, days);
            if (overtime > limit + kSlack) {
                // Strictly greater, so the earliest of equally high windows stands for the run.
                if (!run || overtime > run->overtime)
                    run = breachOf(days, limit, overtime, end);
            } else if (run) {
                // An end day within the limit closes the run, and a later passing becomes a breach
                // of its own.
                breaches << *run;
                run.reset();
            }
        }
        // A run that lasts through the final day has met no closing day and is added here.
        if (run)
            breaches << *run;
    }
    return breaches;
}

LimitBreach largestWindow(const std::map<QDate, double>& perDay, const QDate& from, const QDate& toInclusive,
                          int windowDays, const OvertimeLimits& limits)
{
    const RunningTotals totals(perDay, from.addDays(1 - windowDays), toInclusive);
    // Starting from zero hours in the window ending on `from` gives a complete result even when
    // there is no overtime at all.
    LimitBreach largest = breachOf(windowDays, limits.forWindow(windowDays), 0, from);
    for (QDate end = from; end <= toInclusive; end = end.addDays(1)) {
        const double overtime = totals.window(end, windowDays);
        // The slack keeps rounding noise from replacing an earlier window with an equal later one.
        if (overtime > largest.overtime + kSlack)
            largest = breachOf(windowDays, largest.limit, overtime, end);
    }
    return largest;
}

QList<LimitBreach> breachesAround(const table::Table& hours, const QString& initials, const QDate& date,
                                  const OvertimeLimits& limits)
{
    if (!limits.enabled || !date.isValid())
        return {};
    // A 364-day window containing `date` can begin 363 days before it or end 363 days after it, so
    // hours on both sides are read.
    const QDate first = date.addDays(-363), last = date.addDays(363);
    const RunningTotals totals(overtimePerDay(hours, initials, first, last), first, last);
    QList<LimitBreach> breaches;
    for (const int days : kWindows) {
        const double limit = limits.forWindow(days);
        std::optional<LimitBreach> worst;
        // A window contains `date` when it ends on that day or up to days - 1 later; for 7 days
        // that is seven end days.
        for (QDate end = date; end < date.addDays(days); end = end.addDays(1)) {
            const double overtime = totals.window(end, days);
            // Each limit yields at most one breach, its highest window.
            if (overtime > limit + kSlack && (!worst || overtime > worst->overtime))
                worst = breachOf(days, limit, overtime, end);
        }
        if (worst)
            breaches << *worst;
    }
    return breaches;
}

void warnAboutOvertimeLimits(const table::Table& hours)
{
    if (!overtimeLimits().enabled)
        return;
    // The employee and date come from the current record of `hours`, so the cursor must still be
    // on the saved entry.
    const QList<LimitBreach> breaches =
        breachesAround(hours, hours.field(u"INITIALER"_s).asString(),
                       hours.field(u"DATO"_s).asDateTime().date(), overtimeLimits());
    if (breaches.isEmpty())
        return;
    QStringList lines;
    for (const LimitBreach& b : breaches)
        lines << breachText(b);
    message(
        u"%1 går over arbeidsmiljølovens grenser for overtid:"_s.arg(hours.field(u"INITIALER"_s).asString()),
        lines.join(u'\n'), u"Timene er lagret."_s, MessageKind::Information);
}

QString breachText(const LimitBreach& breach)
{
    const QLocale nb(QLocale::NorwegianBokmal, QLocale::Norway);
    // The two-argument calls fill their places in one pass, and each call takes the lowest numbers
    // left, so the order of the calls must follow %1 to %5.
    return u"Overtid %1–%2 (%3 dager): %4 timer, grensen er %5"_s
        .arg(breach.from.toString(u"dd.MM.yyyy"_s), breach.to.toString(u"dd.MM.yyyy"_s))
        .arg(breach.windowDays)
        .arg(nb.toString(breach.overtime, 'f', 2), nb.toString(breach.limit, 'f', 2));
}

QString overtimeLimitsKey()
{
    return u"Overtid_Grenser"_s;
}

QString overtimeLimitKey(int windowDays)
{
    return u"Overtid_Grense%1Dager"_s.arg(windowDays);
}

void loadOvertimeLimitSettings()
{
    const Settings& ini = settings();
    OvertimeLimits& limits = overtimeLimits();
    // Starting from the defaults lets a limit whose key has been removed return to its default on
    // a reload.
    limits = OvertimeLimits{};
    limits.enabled = ini.readBool(overtimeLimitsKey());
    for (const int days : kWindows) {
        const QString key = overtimeLimitKey(days);
        const double value = ini.readFloat(key);
        // A missing, zero or negative value keeps the default, so a limit cannot be switched off
        // on its own by entering 0.
        if (ini.hasKey(key) && value > 0)
            (days == 7 ? limits.per7Days : days == 28 ? limits.per4Weeks : limits.per52Weeks) = value;
    }
}

} // namespace tav::rules
