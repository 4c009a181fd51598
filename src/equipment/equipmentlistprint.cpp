/*
 * Prints the equipment table as a list by moving the table's own cursor through it, one line per
 * item.
 */
#include "equipmentlistprint.h"

#include "core/settings.h"
#include "data/table/table.h"
#include "equipmentwalk.h"
#include "print/prnproc.h"

using namespace Qt::StringLiterals;

namespace tav {

QString equipmentListLine(const table::Table& equipment)
{
    return equipment.field(u"UTSTYRNR"_s).asString() + u" "_s + equipment.field(u"KOMPONENT"_s).asString();
}

bool printEquipmentList(table::Table& equipment)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Utstyrliste"_s);
    p.PrintPageHeader();
    // A closed or empty table still yields a list with its header.
    if (equipment.isOpen() && !equipment.isEmpty()) {
        // The walk ends with this block, so controls and the scroll rule are back before
        // EndList().
        EquipmentWalk walk(equipment);
        for (equipment.first(); !equipment.eof(); equipment.next()) {
            // A false result starts a new page before the next item.
            if (!p.PrintLine(equipmentListLine(equipment)))
                p.NewListPage();
        }
    }
    p.EndList();
    return true;
}

} // namespace tav
