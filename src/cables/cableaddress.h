#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::cables {

// The address of one end of a conductor from its cabinet, component and terminal, by which of them are
// given: "S1.K2.3", "S1.K2", "S1-.-3", "K2.3", or just the one part.
QString endAddress(const QString& cabinet, const QString& component, const QString& terminal);
// The current row's own end (SKAPNR, KOMPNR, KLEMME) and far end (TILSKAPNR, TILKOMPNR, TILKLEMME).
QString ownEnd(const table::Table& kabel);
QString farEnd(const table::Table& kabel);

// Whether the current row matches a search text (upper case): a text holding "." matches an own or far
// end address equal to it, any other text a row whose SKAPNR or KOMPNR equals it. Letter case of the
// stored values is ignored, so lower-case Norwegian names are found.
bool matchesSearch(const table::Table& kabel, const QString& text);

// From the first row or from the current one, forward in the list's order to the first row that
// matches, with the bound controls detached meanwhile. Without a match the list ends on its last row.
// Throws TableError.
bool searchCables(table::Table& kabel, const QString& text, bool fromFirst);

// The status line of the window: "S1.K2.3  text", or "** ingenting **" for no row.
QString statusLine(table::Table& kabel);

} // namespace tav::cables
