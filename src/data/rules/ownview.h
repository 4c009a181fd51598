#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace tav::table {
class Table;
}

namespace tav::rules {

// A view of a table of its own on the same database as `shared`, with no rules attached: its filter and
// cursor never touch the shared table, so a filter another window left there counts for nothing. Read
// only unless `writable`. Throws TableError when it cannot open or the filter is refused.
std::unique_ptr<table::Table> openOwnView(const table::Table& shared, const QString& filter,
                                          const QStringList& order = {}, bool writable = false);

// DATO within [from, to): whole days, so records with a time of day on the last day count.
QString dateSpanFilter(const QDate& from, const QDate& toExclusive);
// The records of one employee (INITIALER) in one month (1..12) of a year, or the whole year (month 13).
QString employeeMonthFilter(const QString& initials, int year, int month);

} // namespace tav::rules
