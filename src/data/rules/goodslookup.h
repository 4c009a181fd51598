#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// Finds a withdrawal of the product in VAREUTAK (in the order of its index "VARENR", exact and
// case-sensitive) and leaves the cursor on it; false when there is none.
bool FinnVare(TDataFiler& module, const QString& productNumber);
// Positions the product register on the product; any failure counts as not found.
bool FinnVareNr(TDataFiler& module, const QString& productNumber);
// The product's Utpris, or 0 when it is not found.
double FinnVareUtPris(TDataFiler& module, const QString& productNumber);
// Sets the current withdrawal's price to its product's current cost price and saves it.
bool OppdaterKostPris(TDataFiler& module);

} // namespace tav::rules
