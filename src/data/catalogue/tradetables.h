#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// The four trade documents (offers t99, invoices f99, orders o99, purchases i99), their lines
// (tv99, fv99, ov99, iv99), the calculations with their lines, and the complaints.
TableSpec tradeHeaderTable(const QString& name);                      // t99, f99, o99, i99
TableSpec tradeLineTable(const QString& name, const QString& header); // tv99, fv99, ov99, iv99
TableSpec elementTable();                                             // element
TableSpec elemvareTable();                                            // elemvare
TableSpec reklamasjonTable();                                         // reklamasjon

} // namespace tav::catalogue
