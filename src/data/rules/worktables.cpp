/*
 * Gathers pointers to the data module's tables under role names, so rules can reach them through
 * one struct. The pointers do not own the tables, so the module must outlive them.
 */
#include "worktables.h"

#include "data/datafiler.h"

namespace tav::rules {

WorkTables workTables(TDataFiler& m)
{
    WorkTables t;
    t.timer = &m.TidTable;
    t.km = &m.KmTable;
    t.document = &m.DokumentTable;
    t.company = &m.FirmaTable;
    t.project = &m.ProsjektTable;
    t.part = &m.SystemTable;
    t.goods = &m.VareTable;
    t.posting = &m.PosteringTable;
    t.travel = &m.ReiseTable;
    t.order = &m.OrdreTable;
    t.equipment = &m.Utstyrtable;
    t.job = &m.JobbTable;
    return t;
}

} // namespace tav::rules
