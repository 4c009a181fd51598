/*
 * Works out a line's cost, price and profit.
 */
#include "tradelines.h"

namespace tav::rules {

LineTotals lineTotals(LineKind kind, double price, double quantity, double discount, double cost)
{
    LineTotals t;
    // Price 100, quantity 2, discount 10 and cost 60 give cost 120, price 180, profit 60 as a
    // sale, but 108, 200 and 92 as a purchase.
    if (kind == LineKind::Sale) {
        t.totalCost = cost * quantity;
        t.totalPrice = price * quantity - price * quantity * discount / 100;
    } else {
        t.totalCost = cost * quantity - cost * quantity * discount / 100;
        t.totalPrice = price * quantity;
    }
    t.profit = t.totalPrice - t.totalCost;
    return t;
}

} // namespace tav::rules
