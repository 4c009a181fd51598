#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// The printouts of the hours lists, through the list printer. Both walk the records the table shows
// in its current order and filter, with its bound controls detached; false when the print dialog
// was cancelled.

// The time registration window's quick list: one line per record with date, clock times, hours and text.
bool printTimeList(table::Table& timer, const QString& caption);

// One line of the quick list.
QString timeListLine(const table::Table& timer);

// The hours list window's landscape list with column headings, a rule after every third record and the
// totals at the end.
bool printHoursList(table::Table& timer, const QString& caption);

// One line of the hours list, and its heading.
QString hoursListLine(const table::Table& timer);
QString hoursListHeading();

} // namespace tav
