#pragma once

#include "data/rules/paybasis.h"

#include <QString>

#include <vector>

namespace tav::table {
class Table;
}

namespace tav {

// The monthly mileage printout ("KILOMETERLISTE") through the list printer, landscape: one employee's
// trips of one month of the working year (month 13: the whole year) within the mileage list's current
// selection, with supplements, passengers and customer, and the sums to be checked and signed.

inline constexpr int kWholeYear = 13;

// "Januar" .. "Desember", "Hele året": the printout dialog's list.
QStringList mileageMonthChoices();

// One employee; asks for the printer first. False when the printer choice was cancelled. Throws
// TableError.
bool printMileage(const table::Table& km, const rules::Employee& employee, int month, int year);
// Every employee, each from a new page of one document.
bool printMileageAll(const table::Table& km, const std::vector<rules::Employee>& employees, int month,
                     int year);

// One printed line of the current trip of `trip`.
QString mileageLine(const table::Table& trip);

} // namespace tav
