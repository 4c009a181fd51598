#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

enum class ProjectSearchStart { Here, Next, First };

// A project matches when the text equals its number as text or occurs in its name upper-cased (æ, ø
// and å become Æ, Ø and Å).
bool projectMatches(const table::Table& projects, const QString& text);

// From the first project, the next one or the current one, forward to the first match in the list's
// order and filter. False without a match; the list then ends on the last project.
bool searchProjects(table::Table& projects, const QString& text, ProjectSearchStart start);

} // namespace tav
