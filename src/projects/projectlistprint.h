#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// One line of the project list: the number, two spaces and the name.
QString projectListLine(const table::Table& projects);

// "Prosjektliste" through the list printer: every project of the list in its order and filter. False
// when the printer choice was cancelled (nothing printed). The list ends on the last project.
bool printProjectList(table::Table& projects);

} // namespace tav
