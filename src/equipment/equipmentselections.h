#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// A selection of the equipment list: the filter put on Utstyr and the caption the list shows with it.
struct EquipmentSelection
{
    QString filter;
    QString caption;
};

// The current item with its sub-components: n is its number, or the number of the item it belongs to
// when `ofOwner` (a double click on "tilhører"). "LINKUTSTYR=n OR UTSTYRNR=n", "Utstyr n med
// delkomponenter".
EquipmentSelection withSubComponents(const table::Table& equipment, bool ofOwner);

// The equipment of the current item's supplier, by its company number: "NR=n", "Utstyr levert av " and
// at most 40 characters of the supplier's name.
EquipmentSelection ofSupplier(const table::Table& equipment);

} // namespace tav
