#pragma once

#include "data/table/table.h"

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// What a pick from the product register does with the chosen product.
enum class PickMode {
    Browse = 0,     // the register is only looked at
    Withdrawal = 1, // a goods withdrawal (VAREUTAK) valued at the product's cost price
    ShopSale = 2,   // a shop sale (butikk) at the product's sale price
};

// The values a pick copies, read from the product before its stock changes.
struct PickedProduct
{
    table::Bookmark bookmark;
    QString varenr;
    QString tekst;
    QString interntekst;
    QString enhet;
    double kostpris = 0;
    double utpris = 0;
};

PickedProduct capturePickedProduct(const table::Table& products);

// The message shown when a quantity typed for a pick holds no number; empty when it is one.
QString quantityProblem(const QString& typed);

// Takes the quantity off the current product's stock and records the withdrawal or the sale, in one
// transaction: when any step fails, nothing is stored, the product keeps its stock and the new line is
// dropped (the table operations have reported the failure). A product number longer than the
// withdrawal's field is refused with a message before anything changes. Browse does nothing.
bool pickProduct(TDataFiler& module, PickMode mode, double quantity);

// A product number typed into a withdrawal line that has no price yet (below 0.001) fills the line from
// the register: price, texts, unit and number, and the quantity 1 when it is 0. False when nothing was
// filled. The withdrawal must be in edit or insert state.
bool fillWithdrawalFromProduct(TDataFiler& module);

} // namespace tav::rules
