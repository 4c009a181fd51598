#pragma once

#include <QString>

#include <functional>

namespace tav::table {
class Table;
}

namespace tav::goods {

// "Korriger feil tegn i varetekst": every "°" in a product's text becomes "ø". Only changed products are
// saved; status is told after each product with the changed and seen counts. Returns the changed count.
int correctProductTexts(table::Table& products,
                        const std::function<void(int changed, int seen)>& status = {});
// The status bar text: "3 av 10 varelinjer konvertert".
QString correctionStatus(int changed, int seen);

} // namespace tav::goods
