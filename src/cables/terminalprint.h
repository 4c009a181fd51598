#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::cables {

// What the terminal list prints: the selected component's rows and the rows leading to it, or, when the
// print range is the selection and the range switch is on, every row of the range.
struct TerminalPrintRequest
{
    QString cabinet;
    QString component;
    bool selection = false; // the print range is the selection
    bool rangeOn = false;   // the cable window's range switch
};

// The graphical terminal list through the list printer: a symbol per terminal, the far end's address,
// the conductor's colour bar, the cable number and the supply buses as coloured lines down the left,
// laid out for a 300-dpi page and scaled to the printer's resolution. Asks for the printer first;
// false when that was cancelled. Throws TableError.
bool printTerminalList(table::Table& kabel, const TerminalPrintRequest& request);

} // namespace tav::cables
