#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// Equipment, its standard maintenance jobs, and the cable and terminal register.
TableSpec utstyrTable();  // Utstyr
TableSpec stdjobbTable(); // STDJOBB
TableSpec kabelTable();   // KABEL

} // namespace tav::catalogue
