/*
 * Searches by moving the equipment table's cursor until an item matches, leaving the match as the
 * current item.
 */
#include "equipmentsearch.h"

#include "data/table/table.h"
#include "equipmentwalk.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace tav {

bool equipmentMatches(const table::Table& equipment, const QString& text)
{
    // Every string contains the empty string, so without this test any item would match.
    if (text.isEmpty())
        return false;
    if (equipment.field(u"UTSTYRNR"_s).asString() == text)
        return true;
    // Only the name is upper-cased; the caller must pass upper-case text to match names.
    return QLocale(QLocale::NorwegianBokmal)
        .toUpper(equipment.field(u"KOMPONENT"_s).asString())
        .contains(text);
}

bool searchEquipment(table::Table& equipment, const QString& text, EquipmentSearchStart start)
{
    if (!equipment.isOpen() || equipment.isEmpty())
        return false;
    EquipmentWalk walk(equipment);
    if (start == EquipmentSearchStart::First)
        equipment.first();
    else
        equipment.next();
    while (!equipment.eof() && !equipmentMatches(equipment, text))
        equipment.next();
    return !equipment.eof();
}

} // namespace tav
