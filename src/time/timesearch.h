#pragma once

#include "core/searchtext.h"

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// Where a search of the hours list starts.
enum class SearchStart { Next, First };

// A time record matches when the text equals the text of PROSJEKTNR, UTSTYRNR, SYSTEMNR, DATO or
// INITIALER, or occurs inside TEKST. Case-sensitive.
bool timeRecordMatches(const table::Table& timer, const QString& text);

// Moves one record on (or to the first), then forward to the first matching record. False when the end
// was reached without a match; the table is then on its last record. Bound controls are detached meanwhile.
bool searchTimeRecords(table::Table& timer, const QString& text, SearchStart start);

} // namespace tav
