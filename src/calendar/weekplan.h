#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

namespace tav::calendar {

class WeekBoard;

// One painted period, as it becomes an hours record: its date, clock times and marker byte.
struct PlannedPeriod
{
    QDate date;
    QString from; // hh:mm
    QString to;   // hh:mm, "24:00" for a period that reaches midnight
    int markers = 0;
    bool operator==(const PlannedPeriod&) const = default;
};

// The periods of one week in day and slot order. A run of equal bytes is one period; a day's periods
// end at "24:00" on that day, so a period that reaches midnight (Sunday's too) ends there and one that
// goes on past it starts again at "00:00" the next day: the hours rules never wrap past midnight.
QList<PlannedPeriod> weekPeriods(const WeekBoard& board, int week, int year);
// The periods of several weeks, week after week.
QList<PlannedPeriod> periodsOfWeeks(const WeekBoard& board, const std::vector<int>& weeks, int year);

} // namespace tav::calendar
