#pragma once

#include <QDate>
#include <QString>

namespace tav::table {
class Table;
}

namespace tav::rules {

// One short line of how the current hours entry's normal, 50 % and 100 % hours come about: its weekday
// rule (a holiday counted as a Sunday says so), the working-day end, the 21:00 limit and each pause with
// the part it is taken from, from the very split the hours rule stores. Hours that differ from the split
// were typed by hand, and the line says that instead.
QString hoursExplanation(const table::Table& hours);
// The same line for values as a dialog holds them before they are saved.
QString hoursExplanation(const QDate& date, const QString& from, const QString& to, double normal,
                         double half, double full);

// The switch that shows the line in the entry dialog, in section "STANDARD"; off by default.
QString hoursExplanationKey();
bool hoursExplanationShown();

} // namespace tav::rules
