#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// The technical record of a product (Varer2) lives and dies with the product (Varer).

// Saves the product and its technical record in one transaction: a product number changed since
// `numberBefore` takes its technical record along, and a product saved without one gets one. On failure
// nothing is stored and the product keeps its unsaved edits (the failure has been reported).
bool saveProductWithDetails(TDataFiler& module, const QString& numberBefore);

// Deletes the current product (asking as the delete rule says) and then every technical record of its
// number. False when the product was not deleted.
bool deleteProductWithDetails(TDataFiler& module);

} // namespace tav::rules
