/*
 * Works out the year's hours, overtime and working days per employee, and on request the overtime
 * against the limits. overtimeLines sums the hours by initials and date, then joins those sums to
 * the employee list by initials. addLimitFigures runs on lines already made that way and fills in
 * their limits part from a second, longer read.
 */
#include "overtimefigures.h"

#include "data/rules/ownview.h"
#include "data/rules/paybasis.h"
#include "data/table/table.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace tav {

std::vector<OvertimeLine> overtimeLines(const table::Table& timer, const table::Table& ansatt, int year)
{
    struct Sums
    {
        double hours = 0;
        double overtime = 0;
        QSet<QDate> dates;
    };
    QHash<QString, Sums> byInitials;
    {
        auto view =
            rules::openOwnView(timer, rules::dateSpanFilter(QDate(year, 1, 1), QDate(year + 1, 1, 1)));
        // By stored date-time: a date with records at several times of day is still one day, counted
        // through the set of dates.
        for (const QVariantList& g :
             view->groupSums({u"INITIALER"_s, u"DATO"_s}, {u"TIMER"_s, u"OVERTID_50"_s, u"OVERTID_10"_s})) {
            // The first group for an employee creates a zeroed Sums here. A row of groupSums holds
            // the group fields first, then the sums: g[0] and g[1] are initials and date, g[2] to
            // g[4] the hours.
            Sums& s = byInitials[g[0].toString()];
            s.hours += g[2].toDouble() + g[3].toDouble() + g[4].toDouble();
            s.overtime += g[3].toDouble() + g[4].toDouble();
            const QDate date = g[1].toDateTime().date();
            // Hours without a valid date still count in the sums above but add no working day.
            if (date.isValid())
                s.dates.insert(date);
        }
    }
    std::vector<OvertimeLine> lines;
    for (const rules::Employee& e : rules::allEmployees(ansatt)) {
        OvertimeLine line;
        line.initials = e.initials;
        line.name = e.name;
        // An employee without records keeps the zeros of a new line; initials that match no
        // employee get no line.
        const auto it = byInitials.constFind(e.initials);
        if (it != byInitials.constEnd()) {
            line.hours = it->hours;
            line.overtime = it->overtime;
            line.days = int(it->dates.size());
        }
        lines.push_back(line);
    }
    return lines;
}

void addLimitFigures(std::vector<OvertimeLine>& lines, const table::Table& timer, int year,
                     const rules::OvertimeLimits& limits)
{
    if (!limits.enabled)
        return;
    const QDate first(year, 1, 1), last(year, 12, 31);
    // A 364-day window ending on 1 January starts 363 days earlier, so for 2024 the read begins on
    // 3 January 2023.
    const auto perEmployee = rules::overtimePerEmployeeAndDay(timer, first.addDays(-363), last);
    const std::map<QDate, double> none;
    for (OvertimeLine& line : lines) {
        const auto it = perEmployee.find(line.initials);
        // Both arms are const lvalues, so the reference binds without copying a map; none has to
        // outlive the loop for that.
        const std::map<QDate, double>& perDay = it == perEmployee.end() ? none : it->second;
        OvertimeAgainstLimits figures;
        // The order of limitWindowDays decides the order here, and the page builds its limit
        // headings from the same list.
        for (const int days : rules::limitWindowDays())
            figures.largest << rules::largestWindow(perDay, first, last, days, limits);
        figures.passed = rules::limitBreaches(perDay, first, last, limits);
        line.limits = figures;
    }
}

} // namespace tav
