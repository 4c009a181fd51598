#pragma once

#include "tradelines.h"

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// The rules of the trade documents (offers t99, invoices f99, orders o99, purchases i99), their lines,
// the element calculations with their lines, and the complaints. They hold whenever any code writes
// these tables. Attached before the tables open.
void installTradeRules(TDataFiler& module);

// The line tables' recalculation switch: while a line table's tag is not 0 its line arithmetic does
// nothing, so a caller loading many lines sets it and clears it afterwards.
int lineTag(const table::Table& lines);
void setLineTag(table::Table& lines, int tag);

// Recomputes TotalKostpris, Totalpris and Fortjeneste of the current line from Pris, Antall, Rabatt and
// Kostpris; nothing while the tag is set or the line is not being edited. Failures leave the fields.
void recalculateLine(table::Table& lines, LineKind kind);

} // namespace tav::rules
