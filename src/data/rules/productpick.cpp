/*
 * Books a picked product out of stock, either as a goods withdrawal at cost price or as a shop
 * sale at sale price. pickProduct first finishes open edits, copies the product's values into a
 * PickedProduct, then lowers the stock and writes the new line inside nested transactions; if that
 * fails, both tables are read again. fillWithdrawalFromProduct is a separate path that uses the
 * same copy to complete a withdrawal line already being edited, and it leaves both the stock and
 * the saving alone.
 */
#include "productpick.h"

#include "core/log.h"
#include "core/messages.h"
#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "goodslookup.h"
#include "numberparser.h"
#include "stockwithdrawal.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

// SUM receives the unit cost price and is not multiplied by the quantity, which goes into ANTALL
// by itself. Returning false makes pickProduct leave its transactions uncommitted.
bool writeWithdrawal(Table& goods, const PickedProduct& p, double quantity)
{
    if (!tableops::insertRecord(goods))
        return false;
    goods.setValue(u"SUM"_s, p.kostpris);
    goods.setValue(u"TEKST1"_s, p.tekst);
    goods.setValue(u"TEKST2"_s, p.interntekst);
    goods.setValue(u"ENHET"_s, p.enhet);
    goods.setValue(u"VARENR"_s, p.varenr);
    goods.setValue(u"ANTALL"_s, quantity);
    return tableops::saveRecord(goods);
}

bool writeShopSale(Table& sales, const PickedProduct& p, double quantity)
{
    if (!tableops::insertRecord(sales))
        return false;
    sales.setValue(u"Pris"_s, p.utpris);
    sales.setValue(u"Tekst"_s, p.tekst);
    sales.setValue(u"Enhet"_s, p.enhet);
    sales.setValue(u"Varenr"_s, p.varenr);
    sales.setValue(u"Antall"_s, quantity);
    return tableops::saveRecord(sales);
}

// After a rollback the tables' buffers and read records still show what was abandoned: drop the new
// line, read both views again and stand on the picked product.
void restoreAfterRollback(Table& products, Table& target, const PickedProduct& p)
{
    // The unfinished line is cancelled before its table is refreshed, and the bookmark is used
    // last because the refresh may move the product table. An error here is only logged, since the
    // pick has already failed and pickProduct returns false either way.
    try {
        if (target.isEditing())
            target.cancel();
        target.refresh();
        if (products.isEditing())
            products.cancel();
        products.refresh();
        products.gotoBookmark(p.bookmark);
    } catch (const table::TableError& e) {
        log(u"Vareuttak: kunne ikke lese tabellene på nytt: "_s + e.message());
    }
}

} // namespace

PickedProduct capturePickedProduct(const Table& t)
{
    PickedProduct p;
    p.bookmark = t.bookmark();
    p.varenr = t.field(u"Varenr"_s).asString();
    p.tekst = t.field(u"Tekst"_s).asString();
    p.interntekst = t.field(u"Interntekst"_s).asString();
    p.enhet = t.field(u"Enhet"_s).asString();
    p.kostpris = t.field(u"Kostpris"_s).asFloat();
    p.utpris = t.field(u"Utpris"_s).asFloat();
    return p;
}

QString quantityProblem(const QString& typed)
{
    // Blank input gets its own message, so the "not a number" text below has something to quote.
    if (typed.trimmed().isEmpty())
        return u"Skriv inn hvor mange du vil hente."_s;
    if (!parseNumberStrict(typed))
        return u"Antallet \""_s + typed + u"\" er ikke et tall."_s;
    return QString();
}

bool pickProduct(TDataFiler& m, PickMode mode, double quantity)
{
    if (mode == PickMode::Browse)
        return false;
    Table& products = m.VareRegister;
    if (!products.isOpen() || products.isEmpty())
        return false;
    Table& target = mode == PickMode::Withdrawal ? m.VareTable : m.ButikkTable;
    if (!target.isOpen() && !tableops::openTable(target))
        return false;
    // An edit under way in either table is finished first, so the pick neither posts nor overwrites it.
    if (!tableops::saveRecord(products) || !tableops::saveRecord(target))
        return false;

    const PickedProduct picked = capturePickedProduct(products);
    if (mode == PickMode::Withdrawal) {
        // The limit comes from the field itself, and the check runs before the stock is touched,
        // so a refusal needs no rollback.
        const int room = target.field(u"VARENR"_s).size();
        if (picked.varenr.size() > room) {
            message(u"Varenummeret \""_s + picked.varenr + u"\" er for langt for et vareuttak."_s,
                    u"Et vareuttak har plass til "_s + QString::number(room) + u" tegn i varenummeret."_s,
                    QString(), MessageKind::Error);
            return false;
        }
    }

    bool stored = false;
    try {
        // One guard per table: when both live in one database the inner one only counts.
        table::Transaction stock(products);
        table::Transaction line(target);
        // The && keeps the line from being written when the stock could not be lowered. With
        // stored false neither guard is committed, and both end with this block, before
        // restoreAfterRollback reads the tables.
        stored = TrekkFraLager(m, quantity) &&
                 (mode == PickMode::Withdrawal ? writeWithdrawal(target, picked, quantity)
                                               : writeShopSale(target, picked, quantity));
        if (stored) {
            line.commit();
            stock.commit();
        }
    } catch (const table::TableError& e) {
        log(u"Vareuttak: "_s + e.message() + u" "_s + e.detail());
        showError(0, u"Kan ikke lagre uttaket av varen"_s, target.tableName());
        // A commit can throw after stored became true, so it is reset here to make sure the
        // restore below runs.
        stored = false;
    }
    if (!stored)
        restoreAfterRollback(products, target, picked);
    return stored;
}

bool fillWithdrawalFromProduct(TDataFiler& m)
{
    Table& goods = m.VareTable;
    if (!goods.isEditing())
        return false;
    const QString number = goods.field(u"VARENR"_s).asString().left(20);
    // A number of at most one character is not looked up, and a line that has its price is left as
    // it is: SUM 0.0005 still counts as unpriced, 0.001 does not.
    if (number.size() <= 1 || goods.field(u"SUM"_s).asFloat() >= 0.001)
        return false;
    if (!FinnVareNr(m, number))
        return false;
    // The values are read from the register's current record, so this depends on FinnVareNr having
    // moved the register to the product it found.
    const PickedProduct p = capturePickedProduct(m.VareRegister);
    goods.setValue(u"SUM"_s, p.kostpris);
    goods.setValue(u"TEKST1"_s, p.tekst);
    goods.setValue(u"TEKST2"_s, p.interntekst);
    goods.setValue(u"ENHET"_s, p.enhet);
    goods.setValue(u"VARENR"_s, p.varenr);
    if (goods.field(u"ANTALL"_s).asFloat() == 0)
        goods.setValue(u"ANTALL"_s, 1.0);
    return true;
}

} // namespace tav::rules
