#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// Projects and their numbered parts.
TableSpec prosjektTable(); // PROSJEKT
TableSpec systemerTable(); // SYSTEMER

} // namespace tav::catalogue
