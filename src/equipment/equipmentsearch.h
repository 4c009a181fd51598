#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

enum class EquipmentSearchStart { Next, First };

// An item matches when the text equals its number as text or occurs in its name upper-cased the
// Norwegian way (æ, ø and å become Æ, Ø and Å, so lower-case Norwegian names are found).
bool equipmentMatches(const table::Table& equipment, const QString& text);

// From the first item or the next one, forward to the first match in the list's order and filter, as one
// walk. False without a match; the list then ends on the last item.
bool searchEquipment(table::Table& equipment, const QString& text, EquipmentSearchStart start);

} // namespace tav
