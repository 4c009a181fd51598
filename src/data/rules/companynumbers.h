#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// Company numbers: customers from 12001, suppliers from 20001.
inline constexpr int kFirstCustomerNumber = 12001;
inline constexpr int kFirstSupplierNumber = 20001;

// How the next number is counted: after the highest customer number (customers), after the highest
// number of any company (a new supplier), or after the highest supplier number (renumbering a
// supplier).
enum class NumberSeries { Customers, NewSupplier, Suppliers };

// True when a company holds the number, or contacts or postings still refer to it, so it may not be
// given to a company again. Tables of the module that are closed are not asked.
bool companyNumberHeld(TDataFiler& module, int number);

// The next free number of a series, from the whole table (read with two indexed queries, never a walk):
// the first number after the series' highest that no company holds and nothing refers to.
int nextCompanyNumber(TDataFiler& module, NumberSeries series);

// "neste ledige nr." on the customer or supplier tab: asks, gives the current company the next free
// number of its series and moves its contacts to that number, all in one transaction. False when
// refused or failed (a failure is reported).
bool renumberCompany(TDataFiler& module, bool customer);

// The number as stored in Lever and POSTER, and as a filter text writes it.
QString companyNumberText(double number);

} // namespace tav::rules
