#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace tav::rules {

// Working-time settings the hours split uses: four daily pauses and the end of the normal day.
// Times are 5-character texts "hh:mm"; an empty pause start never lies inside an interval, and an empty
// day end lets the normal day run to the 21:00 limit.
struct WorkTimeSettings
{
    std::array<QString, 4> pauseStart;
    std::array<int, 4> pauseMinutes{0, 0, 0, 0};
    QString dayEnd;
};

// The settings read at connection; empty until loadTimeRuleSettings() runs.
WorkTimeSettings& workTimeSettings();

// Weekdays as the hours split knows them.
enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The weekday of a date; a missing date counts as day 0 of the day count (30.12.1899, a Saturday).
Weekday weekdayOf(const QDate& date);

// Typing shortcuts for clock times: 7 -> 07:00, 14 -> 14:00, 730 -> 07:30, 1430 -> 14:30.
// Anything else is left as typed.
QString normaliseTime(const QString& typed);

// Hours of a clock text: its first two characters, plus its 4th and 5th as minutes; a part that is
// not a number counts as 0.
double clockHours(const QString& time);

struct HoursSplit
{
    double normal = 0; // TIMER
    double half = 0;   // OVERTID_50
    double full = 0;   // OVERTID_10
};

// Why a split came out as it did: a short note from each step that changed something, in step order.
using SplitNotes = QStringList;

// Splits the time from `from` to `to` (already normalised) into normal hours, 50 % and 100 %
// overtime by weekday, working-day end, the 21:00 limit and the pauses. Times compare as texts. With
// `notes`, each step that acts says so there: the explanation comes from the very code that splits.
HoursSplit splitHours(const QString& from, const QString& to, Weekday day, const WorkTimeSettings& settings,
                      SplitNotes* notes = nullptr);

// One line of the split and its notes: "7,50 normal, 2,00 50 %, 0,00 100 %: over 8 timer: 50 %; ...".
QString splitExplanation(const HoursSplit& split, const SplitNotes& notes);

// Hand-typed hours stay unless the recalculate switch is on.
bool hoursNeedCalculation(double normal, double half, double full, bool recalculate);

} // namespace tav::rules
