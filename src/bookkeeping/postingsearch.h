#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::bookkeeping {

// Whether a posting matches the postings list's search: the text (upper case) inside the name or the
// text in upper case, or equal to the text of the out- or in-account.
bool postingMatches(const QString& text, const QString& name, const QString& postText,
                    const QString& outAccount, const QString& inAccount);

// From `fromRow` on (0 for the first posting), the row of the first matching posting in the view; the
// view is read once, in its order. -1 when none matches.
int findPosting(table::Table& postings, const QString& text, int fromRow);

} // namespace tav::bookkeeping
