#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav::bookkeeping {

// From `fromRow` on (0 for the first account), the row of the first account of the view whose number
// or name, in upper case, contains the text (upper case); -1 when none does. The view is read once.
int findAccount(table::Table& accounts, const QString& text, int fromRow);

} // namespace tav::bookkeeping
