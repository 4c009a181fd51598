/*
 * Builds filter and caption pairs from the current equipment item without touching the table's
 * filter.
 */
#include "equipmentselections.h"

#include "data/filtervalues.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav {

EquipmentSelection withSubComponents(const table::Table& equipment, bool ofOwner)
{
    const double n = equipment.field(ofOwner ? u"LINKUTSTYR"_s : u"UTSTYRNR"_s).asFloat();
    const QString text = filtervalue::number(n);
    // For item 12 belonging to item 5, ofOwner false selects on 12 and true on 5, which brings in
    // item 5 and everything linked to it.
    return {filtervalue::equalsNumber(u"LINKUTSTYR"_s, n) + u" OR "_s +
                filtervalue::equalsNumber(u"UTSTYRNR"_s, n),
            u"Utstyr "_s + text + u" med delkomponenter"_s};
}

EquipmentSelection ofSupplier(const table::Table& equipment)
{
    return {filtervalue::equalsNumber(u"NR"_s, equipment.field(u"NR"_s).asFloat()),
            u"Utstyr levert av "_s + equipment.field(u"NAVN"_s).asString().left(40)};
}

} // namespace tav
