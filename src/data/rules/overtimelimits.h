#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <map>

namespace tav::table {
class Table;
}

namespace tav::rules {

// The general overtime limits of the working environment act: hours of overtime (50 % and 100 %) within
// 7 days, 4 weeks and 52 weeks. Off by default; the limits are settings with the act's figures.
struct OvertimeLimits
{
    bool enabled = false;
    double per7Days = 10;
    double per4Weeks = 25;
    double per52Weeks = 200;

    // The limit of a window of 7, 28 or 364 days.
    double forWindow(int windowDays) const;
};
OvertimeLimits& overtimeLimits();

// One limit passed: the overtime of the days [from, to] against the limit of that window length. Also
// a window's overtime beside its limit that need not pass it (largestWindow).
struct LimitBreach
{
    int windowDays = 0; // 7, 28 or 364
    double limit = 0;
    double overtime = 0;
    QDate from;
    QDate to;

    bool passesLimit() const;
};

// The lengths of the limit windows in days: 7, 28 and 364.
QList<int> limitWindowDays();

// An employee's overtime per date, from one grouped sum over the hours of [from, toInclusive] (own view of
// `hours`, whatever filter the shared table has).
std::map<QDate, double> overtimePerDay(const table::Table& hours, const QString& initials, const QDate& from,
                                       const QDate& toInclusive);

// Every employee's overtime per date (by initials), from one grouped sum over the hours of
// [from, toInclusive] (own view of `hours`).
std::map<QString, std::map<QDate, double>>
overtimePerEmployeeAndDay(const table::Table& hours, const QDate& from, const QDate& toInclusive);

// Every window that passes a limit and ends on a day of [from, toInclusive], from the overtime per day
// (which must reach 363 days before `from`); consecutive end days of one limit make one breach, shown by
// its highest window.
QList<LimitBreach> limitBreaches(const std::map<QDate, double>& perDay, const QDate& from,
                                 const QDate& toInclusive, const OvertimeLimits& limits);

// The window of `windowDays` days with the most overtime among the windows ending on a day of
// [from, toInclusive] (the earliest of equal ones), from the overtime per day (which must reach 363 days
// before `from`), beside the limit of that length.
LimitBreach largestWindow(const std::map<QDate, double>& perDay, const QDate& from, const QDate& toInclusive,
                          int windowDays, const OvertimeLimits& limits);

// The windows containing `date` in which the employee passes a limit: what a save of an hours entry on that
// date warns about. Empty when the limits are off.
QList<LimitBreach> breachesAround(const table::Table& hours, const QString& initials, const QDate& date,
                                  const OvertimeLimits& limits);

// After an hours entry was saved: with the limits on, an information message lists the limits the entry's
// employee passes in the windows around its date. Never a refusal: the entry stays saved.
void warnAboutOvertimeLimits(const table::Table& hours);

// One line per breach, as the warning and the statistics show it:
// "Overtid 28.02.2026–06.03.2026 (7 dager): 11,00 timer, grensen er 10,00".
QString breachText(const LimitBreach& breach);

// The keys of the switch and the three limits in section "STANDARD".
QString overtimeLimitsKey();
QString overtimeLimitKey(int windowDays);
void loadOvertimeLimitSettings();

} // namespace tav::rules
