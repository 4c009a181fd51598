#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// Companies (customers and suppliers) and their contact persons.
TableSpec leverTable();   // Lever
TableSpec kontaktTable(); // Kontakt

} // namespace tav::catalogue
