#pragma once

#include "publicholidays.h"

#include <QDateTime>

namespace tav::rules {

// Day 0 of the day count that dates are measured in; a missing date counts as this day.
QDate dayZero();

// `date` moved by a day count that may carry a fraction (a time of day).
QDateTime addDayCount(const QDateTime& date, double days);

// When the next occurrence of a maintenance job is due: `date` + `interval` days, then a Sunday
// moves on to Monday and, after that, a Saturday moves back to Friday; then, while the firm counts
// holidays, a holiday moves on to the next working day.
QDateTime nextJobDate(const QDateTime& date, double interval, const HolidaySettings& holidays = {});

} // namespace tav::rules
