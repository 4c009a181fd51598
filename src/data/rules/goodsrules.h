#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// The rules of the goods withdrawals (VAREUTAK), the product register (Varer), the shop sales (butikk)
// and the pictures (bilder). Attached before the tables open.
void installGoodsRules(TDataFiler& module);

void goodsNewRecord(table::Table& goods);
void goodsBeforePost(table::Table& goods);
void productNewRecord(table::Table& products);
void shopSaleNewRecord(table::Table& sales);
void shopSaleBeforePost(table::Table& sales);
// A picture added while the picture list shows one company's or one posting's pictures belongs to it.
void pictureNewRecord(table::Table& pictures, const table::Table& companies, const table::Table& postings);

// True when a filter text holds a condition on the field NR itself (not REGNR, PROSJEKTNR and the like).
bool filtersOnCompany(const QString& filterText);

} // namespace tav::rules
