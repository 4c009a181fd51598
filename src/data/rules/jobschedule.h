#pragma once

#include <QDateTime>

namespace tav::rules {

// Day 0 of the day count that dates are measured in; a missing date counts as this day.
QDate dayZero();

// `date` moved by a day count that may carry a fraction (a time of day).
QDateTime addDayCount(const QDateTime& date, double days);

// When the next occurrence of a maintenance job is due: `date` + `interval` days, then a Sunday
// moves on to Monday and, after that, a Saturday moves back to Friday.
QDateTime nextJobDate(const QDateTime& date, double interval);

} // namespace tav::rules
