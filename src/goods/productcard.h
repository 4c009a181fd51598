#pragma once

namespace tav::table {
class Table;
}

namespace tav::goods {

// The product card "VARE-DATA" of the current product on the page drawer: general data, stock, prices in
// the own unit and (with a conversion in force) the purchase unit, technical data, measures, folder and
// file, and the note, continued on new pages as needed.
void drawProductCard(const table::Table& products, const table::Table& technical);

// Installs the card as the page drawer's drawing and prints it.
void printProductCard(const table::Table& products, const table::Table& technical);

} // namespace tav::goods
