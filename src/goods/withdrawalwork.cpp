/*
 * Totals the withdrawals in view and words the sum line, marks withdrawals as read, and sets cost
 * prices. The two batch jobs share a path: save the record through tableops, suspend the controls,
 * collect the bookmarks, then visit the records one by one. Marking commits everything or nothing,
 * while the price run has no transaction here and returns the count reached when an error ends it.
 */
#include "withdrawalwork.h"

#include "data/datafiler.h"
#include "data/rules/goodslookup.h"
#include "data/rules/lastentry.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "print/columntext.h"
#include "viewkeys.h"

#include "core/log.h"
#include "core/messages.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

using table::Table;

WithdrawalSums sumWithdrawals(Table& goods)
{
    if (!goods.isOpen())
        return {};
    // The sums come back in the order of the field list, so index 0 is ANTALL and index 1 is
    // TOTAL.
    const std::vector<double> sums = goods.sum({u"ANTALL"_s, u"TOTAL"_s});
    return {sums.at(0), sums.at(1)};
}

QString sumLineText(const WithdrawalSums& s)
{
    const double average = s.pieces == 0 ? 0.0 : s.amount / s.pieces;
    return FormatNumber(10, 2, s.pieces) + u" stk varer, "_s + u"totalt kr "_s +
           FormatNumber(10, 2, s.amount) + u" til en snittpris på kr "_s + FormatNumber(10, 2, average) +
           u" pr stk"_s;
}

bool markRead(Table& goods)
{
    if (!goods.isOpen() || goods.isEmpty())
        return false;
    if (!tableops::editRecord(goods))
        return false;
    goods.setValue(u"AVLEST"_s, true);
    return tableops::saveRecord(goods);
}

bool markAllRead(Table& goods)
{
    if (!goods.isOpen() || !tableops::saveRecord(goods))
        return false;
    const rules::LastEntry memory = rules::lastEntry();
    bool stored = false;
    {
        ControlsSuspended suspended(goods);
        try {
            const std::vector<table::Bookmark> keys = viewBookmarks(goods, false);
            table::Transaction transaction(goods);
            // Set only once the bookmarks and the transaction exist, so an exception before this
            // point leaves the result false.
            stored = true;
            for (const table::Bookmark& key : keys) {
                // A record that can no longer be reached is skipped and does not count as a
                // failure.
                if (!goods.gotoBookmark(key))
                    continue;
                if (goods.field(u"AVLEST"_s).asBoolean())
                    continue;
                if (!markRead(goods)) {
                    stored = false;
                    break;
                }
            }
            if (stored)
                transaction.commit();
        } catch (const table::TableError& e) {
            log(u"Vareuttak: merking som avlest feilet: "_s + e.message() + u" "_s + e.detail());
            showError(0, u"Kan ikke merke vareuttakene som avlest"_s, goods.tableName());
            stored = false;
        }
        rules::lastEntry() = memory;
        try {
            // A failed save can leave the record in edit mode, so the edit is dropped before the
            // refresh.
            if (!stored && goods.isEditing())
                goods.cancel();
            goods.refresh();
        } catch (const table::TableError&) {
        }
    }
    return stored;
}

int refreshCostPrices(TDataFiler& m)
{
    Table& goods = m.VareTable;
    if (!goods.isOpen() || goods.isEmpty() || !tableops::saveRecord(goods))
        return 0;
    int updated = 0;
    ControlsSuspended suspended(goods);
    try {
        // Passing true starts at the current record, where markAllRead passes false for the whole
        // view.
        for (const table::Bookmark& key : viewBookmarks(goods, true)) {
            if (goods.gotoBookmark(key) && rules::OppdaterKostPris(m))
                ++updated;
        }
    } catch (const table::TableError& e) {
        log(u"Vareuttak: kostpriser: "_s + e.message());
    }
    return updated;
}

} // namespace tav::goods
