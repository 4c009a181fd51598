#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::bookkeeping {

// The postings list's printout, landscape: the list title, an empty line and the bold column headings
// under the page header of every page, then every posting of the view as the table printout lays it
// out. False when the printer choice was cancelled.
bool printPostingList(table::Table& postings, const QString& title);

} // namespace tav::bookkeeping
