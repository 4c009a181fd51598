#pragma once

namespace tav::table {
class Table;
}

namespace tav {

// The project data sheet "Prosjektdata" of the current project through the list printer, on the printer
// already chosen (no print dialog): the project's data, its parts and its note, continued on further
// pages when it runs past one. The parts end on the last one.
void printProjectSheet(table::Table& project, table::Table& parts);

} // namespace tav
