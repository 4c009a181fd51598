#pragma once

#include <functional>

namespace tav::table {
class Table;
}

namespace tav::bookkeeping {

// The chart of accounts' printout "Kontoplan": after the printer choice, `withSums` is asked whether
// the stored balance and budget go with each account; then the bold, underlined heading under the page
// header of every page and one line per account of the view: the tax group in 5 characters, the number
// in 5, the name in 30, with sums the balance and the budget right-aligned in 12 with two decimals.
// Printing does not sum. False when the printer choice was cancelled.
bool printChartOfAccounts(table::Table& accounts, const std::function<bool()>& withSums);

} // namespace tav::bookkeeping
