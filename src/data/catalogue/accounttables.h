#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// The chart of accounts and the postings.
TableSpec kontoerTable(); // KONTOER
TableSpec posterTable();  // POSTER

} // namespace tav::catalogue
