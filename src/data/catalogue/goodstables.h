#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// The product register with its second record, goods withdrawals and shop sales.
TableSpec varerTable();    // Varer
TableSpec varer2Table();   // Varer2
TableSpec vareutakTable(); // VAREUTAK
TableSpec butikkTable();   // butikk

} // namespace tav::catalogue
