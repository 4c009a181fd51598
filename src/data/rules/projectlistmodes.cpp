/*
 * Switches the hours, goods and postings tables between project and equipment use by hiding one
 * set of columns and showing another. Most of the switches also change lastEntry(), the shared
 * memory of project, part, equipment and date, so that it fits the new mode. The current project,
 * part and equipment records supply its values.
 */
#include "projectlistmodes.h"

#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "lastentry.h"
#include "worktables.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

// These lists pair up as the hide and show arguments of showFields. A column missing from its list
// keeps the visibility the previous mode gave it.
const QStringList kTimeEquipment = {u"UTSTYRNR"_s, u"UTSTYRDEL"_s,  u"JOBB"_s,
                                    u"UTFORT"_s,   u"PRIORITERT"_s, u"RUTINE"_s};
const QStringList kTimeProject = {u"PROSJEKTNR"_s, u"SYSTEMNR"_s, u"TIMETYPE2"_s};
const QStringList kEquipment = {u"UTSTYRNR"_s, u"UTSTYRDEL"_s, u"JOBB"_s};
const QStringList kGoodsProject = {u"PROSJEKTNR"_s, u"SYSTEMNR"_s, u"TIMETYPE2"_s, u"TILLEGG"_s, u"AVLEST"_s};
const QStringList kPostingProject = {u"PROSJEKTNR"_s, u"SYSTEMNR"_s};

// Grids follow the field changes once, after the whole switch.
void showFields(Table* t, const QStringList& hide, const QStringList& show)
{
    // The guard lasts until the function returns, so it covers both loops. Hiding comes first, so
    // a name in both lists would end up visible.
    const table::DetachedControls off(*t);
    for (const QString& name : hide)
        t->field(name).setVisible(false);
    for (const QString& name : show)
        t->field(name).setVisible(true);
}

double current(const Table* t, const QString& field)
{
    // A closed table has no current record to read, so it counts as number 0.
    return t->isOpen() ? t->field(field).asFloat() : 0.0;
}

void equipmentContextFromCurrent(const WorkTables& tables)
{
    lastEntry().equipment = current(tables.equipment, u"UTSTYRNR"_s);
    lastEntry().equipmentPart = current(tables.equipment, u"LINKDEL"_s);
}

void clearEquipmentContext()
{
    lastEntry().equipment = 0;
    lastEntry().equipmentPart = 0;
}

void clearProjectContext()
{
    lastEntry().project = 0;
    lastEntry().part = 0;
}

void dateToToday()
{
    lastEntry().date = QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

void SetTimeListeProsjekt(TDataFiler& module)
{
    const WorkTables tables = workTables(module);
    showFields(tables.timer, kTimeEquipment, kTimeProject);
    // Only the equipment is cleared; the project and part remembered so far stay in force.
    clearEquipmentContext();
}

void SetTimeListeUtstyr(TDataFiler& module)
{
    const WorkTables tables = workTables(module);
    equipmentContextFromCurrent(tables);
    clearProjectContext();
    dateToToday();
    // The context above is set even when the hours table is closed; only the column switch needs
    // it open.
    if (tables.timer->isOpen())
        showFields(tables.timer, kTimeProject, kTimeEquipment);
}

void SetVareListeProsjekt(TDataFiler& module)
{
    const WorkTables tables = workTables(module);
    showFields(tables.goods, kEquipment, kGoodsProject);
    clearEquipmentContext();
    // Project and part are read from their tables again, so an earlier equipment mode that set
    // them to 0 has no effect here.
    lastEntry().project = current(tables.project, u"PROSJEKTNR"_s);
    lastEntry().part = current(tables.part, u"SYSTEMNR"_s);
}

void SetVareListeUtstyr(TDataFiler& module)
{
    const WorkTables tables = workTables(module);
    showFields(tables.goods, kGoodsProject, kEquipment);
    equipmentContextFromCurrent(tables);
    clearProjectContext();
}

void SetVareListeNormal(TDataFiler& module)
{
    const WorkTables tables = workTables(module);
    // Nothing is hidden, so both column sets show, and the remembered context is left unchanged.
    showFields(tables.goods, {}, kEquipment + kGoodsProject);
}

void SetPosteringListeProsjekt(TDataFiler& module)
{
    const WorkTables tables = workTables(module);
    // Unlike the equipment mode below, this changes the columns only and leaves lastEntry() alone.
    showFields(tables.posting, kEquipment, kPostingProject);
}

void SetPosteringListeUtstyr(TDataFiler& module)
{
    const WorkTables tables = workTables(module);
    showFields(tables.posting, kPostingProject, kEquipment);
    equipmentContextFromCurrent(tables);
    clearProjectContext();
    dateToToday();
}

} // namespace tav::rules
