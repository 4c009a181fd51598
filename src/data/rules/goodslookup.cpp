#include "goodslookup.h"

#include "data/datafiler.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

const QString kProductIndex = u"VARENR"_s;

// Makes the product number index current; false when the table is closed or the index cannot be had.
bool useProductIndex(Table& t)
{
    if (!t.isOpen())
        return false;
    return t.indexName() == kProductIndex || tableops::setIndex(t, kProductIndex);
}

} // namespace

bool FinnVare(TDataFiler& m, const QString& key)
{
    Table& t = m.VareTable;
    if (!t.isOpen())
        return false;
    const table::DetachedControls suspended(t);
    try {
        if (!useProductIndex(t) || t.isEmpty())
            return false;
        // An exact key search on the index: unlike halving by hand it agrees with the database's own
        // ordering of texts, so every matching withdrawal is found, the first and the last included.
        return t.findKey({key});
    } catch (const table::TableError&) {
        return false;
    }
}

bool FinnVareNr(TDataFiler& m, const QString& number)
{
    Table& t = m.VareRegister;
    try {
        return useProductIndex(t) && t.findKey({number});
    } catch (const table::TableError&) {
        return false;
    }
}

double FinnVareUtPris(TDataFiler& m, const QString& number)
{
    if (!FinnVareNr(m, number))
        return 0.0;
    return m.VareRegister.field(u"Utpris"_s).asFloat();
}

bool OppdaterKostPris(TDataFiler& m)
{
    Table& goods = m.VareTable;
    if (!goods.isOpen() || goods.isEmpty())
        return false;
    if (!FinnVareNr(m, goods.field(u"VARENR"_s).asString()))
        return false;
    const double cost = m.VareRegister.field(u"Kostpris"_s).asFloat();
    if (!tableops::editRecord(goods))
        return false;
    goods.setValue(u"SUM"_s, cost);
    return tableops::saveRecord(goods);
}

} // namespace tav::rules
