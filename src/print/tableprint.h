#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// Print table (Ctrl+P of every table window): after the print dialog, every visible field of every
// record of the table's view as fixed-width text columns, the headings on a yellow band on every page.
// False when the user cancelled or the table could not be read.
bool printTableList(table::Table& t);

// The heading row and one record's row of that list: each visible field padded or cut to its
// display width (numbers right-aligned) and followed by one blank.
QString tableListHeading(const table::Table& t);
QString tableListLine(table::Table& t, int row);

} // namespace tav
