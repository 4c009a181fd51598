#pragma once

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// The data module's tables that the hours, project and job rules reach; the data module fills it
// from its members.
struct WorkTables
{
    table::Table* timer = nullptr;     // TIMER (TidTable)
    table::Table* km = nullptr;        // KM (KmTable)
    table::Table* document = nullptr;  // DOKUMENT (DokumentTable)
    table::Table* company = nullptr;   // Lever (FirmaTable)
    table::Table* project = nullptr;   // PROSJEKT (ProsjektTable)
    table::Table* part = nullptr;      // SYSTEMER (SystemTable)
    table::Table* goods = nullptr;     // VAREUTAK (VareTable)
    table::Table* posting = nullptr;   // POSTER (PosteringTable)
    table::Table* travel = nullptr;    // REISER (ReiseTable)
    table::Table* order = nullptr;     // o99 (OrdreTable)
    table::Table* equipment = nullptr; // Utstyr (Utstyrtable)
    table::Table* job = nullptr;       // STDJOBB (JobbTable)
};

// The data module's tables by their roles.
WorkTables workTables(TDataFiler& module);

} // namespace tav::rules
