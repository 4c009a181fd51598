#pragma once

#include "exportfile.h"

#include <functional>

namespace tav::table {
class Table;
}

namespace tav::goods {

// Walks the products in view from the first, in the view's order, with the bound controls detached and
// the cursor put back where it stood. Stops and returns false when perProduct returns false, when the
// progress cancels, or when the table fails (the failure is logged and reported).
bool walkProducts(table::Table& products, const ExportProgress& progress,
                  const std::function<bool(const table::Table&)>& perProduct);

} // namespace tav::goods
