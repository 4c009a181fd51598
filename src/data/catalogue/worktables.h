#pragma once

#include "data/catalogue/tablespec.h"

namespace tav::catalogue {

// Hours, mileage, travel claims with their expense lines, documents and pictures.
TableSpec timerTable();    // TIMER
TableSpec kmTable();       // KM
TableSpec reiserTable();   // REISER
TableSpec utleggTable();   // UTLEGG
TableSpec dokumentTable(); // DOKUMENT
TableSpec bilderTable();   // bilder

} // namespace tav::catalogue
