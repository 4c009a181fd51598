#pragma once

#include "data/catalogue/tablespec.h"

namespace tav::catalogue {

// Projects and their numbered parts.
TableSpec prosjektTable(); // PROSJEKT
TableSpec systemerTable(); // SYSTEMER

} // namespace tav::catalogue
