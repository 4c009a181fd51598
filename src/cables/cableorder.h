#pragma once

#include <QString>
#include <QStringList>

namespace tav::table {
class Table;
}

namespace tav::cables {

// The four list orders of the cable window and their ranges.
enum class CableSort { Controller, SortKey, Cable, Equipment };

// Where a range on SORTERING, KABELNR and UTSTYRNR starts and ends; an empty bound is no bound, so the
// full range shows every record whatever its first letter.
struct CableBounds
{
    QString sortKey;
    QString cable;
    QString equipment;
};

struct CableOrder
{
    CableSort sort = CableSort::SortKey;
    bool rangeOn = false;
    CableBounds low = {};
    CableBounds high = {};
};

// The index of a sort: "IR_NR", "SORTERING", "KABELNR", "UTSTYRNR".
QString cableIndex(CableSort sort);
// The grid's fields in order: the sort's three, then SKAPNR, KOMPNR, KLEMME, FARGE, TILSKAPNR,
// TILKOMPNR, TILKLEMME, TEKST, then the other fields of KABEL.
QStringList cableColumns(CableSort sort, const QStringList& allFields);

// The current row's KABELNR, SORTERING and UTSTYRNR as bounds (each at most 30 characters).
CableBounds boundsOfCurrentRow(const table::Table& kabel);

// The filters of the cable window, the stored values quoted: the rows of a component or leading to it
// ("0..9"), the components of a cabinet, the cabinets.
QString componentConnectionsFilter(const QString& component);
QString cabinetComponentsFilter(const QString& cabinet);
QString cabinetsFilter();

// Sets the sort's index on KABEL and, while the range switch is on, its range. Throws TableError.
void applyCableOrder(table::Table& kabel, const CableOrder& order);

} // namespace tav::cables
