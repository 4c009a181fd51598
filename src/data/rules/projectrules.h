#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// Keeps the part list (and, once the project window was shown, the order list) on the current
// project, numbers new parts into it, and gives new equipment its defaults.
void installProjectRules(TDataFiler& module);

// Sets a filter as the table events do: nothing when it is in force already, else the new text with
// filtering on (a table's fixed filter stays in force beneath it). Throws TableError when the text
// cannot be applied.
void followFilter(table::Table& t, const QString& text);

} // namespace tav::rules
