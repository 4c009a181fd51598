/*
 * Turns a chosen list order into the index, the column order and the key range of the cable table,
 * and builds the filter texts that narrow it. applyCableOrder is the one function here that
 * changes the table: it drops the old range, switches the index and, with the range switch on,
 * converts the bounds into key values. boundsOfCurrentRow delivers bounds in the form it takes;
 * the other functions work from their arguments and fixed field names.
 */
#include "cableorder.h"

#include "data/filtervalues.h"
#include "data/rules/cablerules.h"
#include "data/table/table.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace tav::cables {

namespace {

constexpr int kBoundWidth = 30;

QVariantList textBound(const QString& text)
{
    return text.isEmpty() ? QVariantList() : QVariantList{text};
}

// The UTSTYRNR key is compared as a number, so " 12 " becomes 12.0. Text that is no number leaves
// that end of the range open, just as an empty one does.
QVariantList numberBound(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? QVariantList{value} : QVariantList();
}

} // namespace

QString cableIndex(CableSort sort)
{
    switch (sort) {
    case CableSort::Controller:
        return u"IR_NR"_s;
    case CableSort::SortKey:
        return u"SORTERING"_s;
    case CableSort::Cable:
        return u"KABELNR"_s;
    case CableSort::Equipment:
        return u"UTSTYRNR"_s;
    }
    return u"SORTERING"_s;
}

QStringList cableColumns(CableSort sort, const QStringList& allFields)
{
    QStringList order;
    switch (sort) {
    case CableSort::Controller:
        order = {u"PLSNR"_s, u"PLSUTGANG"_s, u"IR_NR"_s};
        break;
    case CableSort::SortKey:
        order = {u"TYPENR"_s, u"SORTERING"_s, u"KLEMTYPE"_s};
        break;
    case CableSort::Cable:
        order = {u"KABELNR"_s, u"BANDNR"_s, u"PARNR"_s};
        break;
    case CableSort::Equipment:
        order = {u"UTSTYRNR"_s, u"SORTERING"_s, u"UTSTYRDEL"_s};
        break;
    }
    // These eight are placed whether or not allFields names them. The loop below then skips what
    // is already placed, so IR_NR in the controller order does not come twice.
    order << u"SKAPNR"_s << u"KOMPNR"_s << u"KLEMME"_s << u"FARGE"_s << u"TILSKAPNR"_s << u"TILKOMPNR"_s
          << u"TILKLEMME"_s << u"TEKST"_s;
    for (const QString& field : allFields)
        if (!order.contains(field))
            order << field;
    return order;
}

CableBounds boundsOfCurrentRow(const table::Table& kabel)
{
    return {kabel.field(u"SORTERING"_s).asString().left(kBoundWidth),
            kabel.field(u"KABELNR"_s).asString().left(kBoundWidth),
            kabel.field(u"UTSTYRNR"_s).asString().left(kBoundWidth)};
}

QString componentConnectionsFilter(const QString& component)
{
    // The text holds a bare OR. Put it in parentheses before joining it to another condition with
    // AND, or the AND binds to the second half only.
    return filtervalue::equalsText(u"KOMPNR"_s, component) + u" OR "_s +
           filtervalue::equalsText(u"TILKOMPNR"_s, component);
}

QString cabinetComponentsFilter(const QString& cabinet)
{
    return filtervalue::equalsText(u"KLEMME"_s, rules::kCableRowMarker) + u" AND "_s +
           filtervalue::equalsText(u"SKAPNR"_s, cabinet);
}

QString cabinetsFilter()
{
    return filtervalue::equalsText(u"KOMPNR"_s, rules::kCableRowMarker);
}

void applyCableOrder(table::Table& kabel, const CableOrder& order)
{
    // The old bounds were made for the old index, so they go before the index changes. With
    // rangeOn false this is also what brings the full table back.
    kabel.cancelRange();
    kabel.setIndexName(cableIndex(order.sort));
    if (!order.rangeOn)
        return;
    switch (order.sort) {
    // The controller order has fixed text bounds and ignores order.low and order.high.
    case CableSort::Controller:
        kabel.setRangeStart({u"1"_s});
        kabel.setRangeEnd({u"99999999"_s});
        break;
    case CableSort::SortKey:
        kabel.setRangeStart(textBound(order.low.sortKey));
        kabel.setRangeEnd(textBound(order.high.sortKey));
        break;
    case CableSort::Cable:
        kabel.setRangeStart(textBound(order.low.cable));
        kabel.setRangeEnd(textBound(order.high.cable));
        break;
    case CableSort::Equipment:
        kabel.setRangeStart(numberBound(order.low.equipment));
        kabel.setRangeEnd(numberBound(order.high.equipment));
        break;
    }
    kabel.applyRange();
}

} // namespace tav::cables
