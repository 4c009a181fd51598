#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::goods {

// The sum line of the withdrawals in view.
struct WithdrawalSums
{
    double pieces = 0; // ANTALL
    double amount = 0; // TOTAL
};
// Summed by the table layer in one query over the view.
WithdrawalSums sumWithdrawals(table::Table& goods);
// "  10.00 stk varer, totalt kr     100.00 til en snittpris på kr      10.00 pr stk"; an average over no
// pieces shows 0.00.
QString sumLineText(const WithdrawalSums& sums);

// Marks the current withdrawal as read and saves it.
bool markRead(table::Table& goods);
// Marks every withdrawal in view as read: the records are taken first and saved in one transaction, so
// a filter on unread withdrawals loses none, and the last-entry memory stays as it was. Nothing is
// stored when one save fails.
bool markAllRead(table::Table& goods);

// Sets the price of the current withdrawal and of every following one in view to its product's cost
// price; returns how many were updated.
int refreshCostPrices(TDataFiler& module);

} // namespace tav::goods
