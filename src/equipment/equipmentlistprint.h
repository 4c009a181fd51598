#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// One line of the equipment list: the number, a blank and the name.
QString equipmentListLine(const table::Table& equipment);

// "Utstyrliste" through the list printer: every item of the list from the first, in its order and
// filter, as one walk. False when the printer choice was cancelled (nothing printed). The list ends on
// the last item.
bool printEquipmentList(table::Table& equipment);

} // namespace tav
