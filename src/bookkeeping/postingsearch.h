#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::bookkeeping {

// The filter of the postings list's search: the text inside the name or the text, letter case not
// counted, or the text being how the out- or in-account's number reads.
QString postingSearchFilter(const QString& text);

// From `fromRow` on (0 for the first posting), the row of the first matching posting in the view; -1 when
// none matches. The database compares, so no posting travels to the program.
int findPosting(table::Table& postings, const QString& text, int fromRow);

} // namespace tav::bookkeeping
