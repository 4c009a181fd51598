/*
 * Books a withdrawal on the current product as one edit and save, returning false as soon as a
 * step fails.
 */
#include "stockwithdrawal.h"

#include "data/datafiler.h"
#include "data/table/table.h"
#include "data/tableoperations.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

bool TrekkFraLager(TDataFiler& m, double quantity)
{
    table::Table& products = m.VareRegister;
    // Editing an empty register would start a new product instead.
    if (!products.isOpen() || products.isEmpty())
        return false;
    if (!tableops::editRecord(products))
        return false;
    // Stock may go below zero: 3 less 5 stores -2.
    products.setValue(u"PaaLager"_s, products.field(u"PaaLager"_s).asFloat() - quantity);
    products.setValue(u"SistUt"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
    return tableops::saveRecord(products);
}

} // namespace tav::rules
