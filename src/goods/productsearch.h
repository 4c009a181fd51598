#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::goods {

// How a search of the product register goes on after an exact product number.
struct ProductSearch
{
    QString text;       // upper case, as the search dialog gives it
    bool quick = false; // "Hurtigsøk": the nearest key of the current order
    bool fromStart = false;
};

// Searches the product register in its current order, which it leaves as it is: a product whose number
// is the text; else with quick the nearest key; else the next product (from the first with fromStart)
// whose number, text or internal text holds the text. False when nothing was found: the register then
// stands on its last product.
bool searchProducts(table::Table& products, const ProductSearch& search);

} // namespace tav::goods
