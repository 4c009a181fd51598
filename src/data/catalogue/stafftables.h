#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// The employees; INITIALER is the key every other table uses.
TableSpec ansattTable(); // Ansatt

} // namespace tav::catalogue
