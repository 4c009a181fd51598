#pragma once

#include "data/catalogue/tabledescription.h"

namespace tav::catalogue {

// Hours, mileage, travel claims with their expense lines, documents and pictures.
TableSpec timerTable();    // TIMER
TableSpec kmTable();       // KM
TableSpec reiserTable();   // REISER
TableSpec utleggTable();   // UTLEGG
TableSpec dokumentTable(); // DOKUMENT
TableSpec bilderTable();   // bilder

} // namespace tav::catalogue
