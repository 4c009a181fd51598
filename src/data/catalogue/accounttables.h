#pragma once

#include "data/catalogue/tablespec.h"

namespace tav::catalogue {

// The chart of accounts and the postings.
TableSpec kontoerTable(); // KONTOER
TableSpec posterTable();  // POSTER

} // namespace tav::catalogue
