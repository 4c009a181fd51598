#pragma once

#include <QVariant>

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// The rules of the hours table TIMER, the mileage table KM and the document register DOKUMENT.
// They run inside the tables' own events, whichever window edits a record.

// TIMER, new record: repeats the last entry; `company` is the company register (Lever), whose current
// number a new entry takes while the customer-hours switch is on (may be null).
void timerNewRecord(table::Table& timer, const table::Table* company);
// TIMER, before post: normalises FRA and TIL, writes the last-entry memory and splits the hours.
void timerBeforePost(table::Table& timer);
// TIMER, calculated field KODE: "!" for prioritised entries.
QVariant timerCode(const table::Table& timer);

void kmNewRecord(table::Table& km);
void kmBeforePost(table::Table& km);

void documentNewRecord(table::Table& document);
void documentBeforePost(table::Table& document);

// Attaches the rules above to the data module's TIMER, KM and DOKUMENT tables (before the tables open).
void installTimeRules(TDataFiler& module);

} // namespace tav::rules
