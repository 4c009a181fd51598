#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::goods {

// The printed lists of the goods windows, through the list printer. Each walks the records in view in
// their order with the bound controls detached; false when the print dialog was cancelled.

// The withdrawal window's "Vareliste med priser" and "Vareliste uten priser", titled with its caption.
bool printWithdrawalList(table::Table& goods, const QString& caption, bool withPrices);
QString withdrawalListHeading(bool withPrices);
QString withdrawalListLine(const table::Table& goods, bool withPrices);

// The product register's "Varelager med kostpris" and "Varelager plukkliste"; asks whether products not
// in stock are to be included.
bool printStockList(table::Table& products, bool pickingList);
QString stockListHeading(bool pickingList);
QString stockListLine(const table::Table& products, bool pickingList);

} // namespace tav::goods
