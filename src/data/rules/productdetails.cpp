/*
 * Saves and deletes a product together with its technical record, the two being tied by Varenr.
 * Saving runs inside one transaction that is committed only when every step has succeeded.
 * Deleting removes the product first and its technical records afterwards, so an error in the
 * second step is reported but does not undo the first.
 */
#include "productdetails.h"

#include "core/log.h"
#include "core/messages.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "standalonetable.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

bool saveBoth(Table& products, Table& details, const QString& numberBefore)
{
    // Read before anything is saved, while the state still tells a new product from a changed one.
    const bool isNew = products.state() == table::TableState::Insert;
    const QString number = products.field(u"Varenr"_s).asString();
    const bool renamed = !isNew && number != numberBefore;
    if (details.isOpen()) {
        // A new number must reach the technical record even if the user left that record
        // untouched, so it is put into editing here.
        if (renamed && !details.isEditing() && !details.isEmpty() && !tableops::editRecord(details))
            return false;
        if (details.isEditing()) {
            if (renamed)
                details.setValue(u"Varenr"_s, number);
            if (!tableops::saveRecord(details))
                return false;
        }
    }
    if (!tableops::saveRecord(products))
        return false;
    // A product without a technical record gets one holding its number.
    if (details.isOpen() && details.isEmpty()) {
        if (!tableops::insertRecord(details))
            return false;
        details.setValue(u"Varenr"_s, number);
        if (!tableops::saveRecord(details))
            return false;
    }
    return true;
}

} // namespace

bool saveProductWithDetails(TDataFiler& m, const QString& numberBefore)
{
    Table& products = m.VareRegister;
    Table& details = m.VareTable2;
    if (!products.isOpen())
        return false;
    if (!details.isOpen())
        tableops::openTable(details);
    bool stored = false;
    try {
        table::Transaction guard(products);
        stored = saveBoth(products, details, numberBefore);
        if (stored)
            guard.commit();
    } catch (const table::TableError& e) {
        log(u"Varer: "_s + e.message() + u" "_s + e.detail());
        showError(0, u"Kan ikke lagre denne posten"_s, products.tableName());
        // The commit can throw after `stored` has become true, so it is set back here.
        stored = false;
    }
    if (!stored) {
        // The product keeps its edits; the technical record is read again from what is stored.
        try {
            // A technical record still being edited is not refreshed, which would put its unsaved
            // input at risk.
            if (details.isOpen() && !details.isEditing())
                details.refresh();
        } catch (const table::TableError&) {
        }
    }
    return stored;
}

bool deleteProductWithDetails(TDataFiler& m)
{
    Table& products = m.VareRegister;
    Table& details = m.VareTable2;
    if (!products.isOpen() || products.isEmpty())
        return false;
    // Taken before the deletion, after which the cursor no longer stands on this product.
    const QString number = products.field(u"Varenr"_s).asString();
    if (!tableops::deleteRecord(products))
        return false;
    if (!details.isOpen() || !details.session())
        return true;
    try {
        // A table of its own, without the product link and without the delete question: the question
        // was asked for the product.
        const std::unique_ptr<Table> copy = openStandaloneCopy(details, false);
        Table& all = *copy;
        all.setFilter(filtervalue::equalsText(u"Varenr"_s, number));
        all.setFiltered(true);
        table::Transaction guard(all);
        // Each removal shrinks the filtered set, so the loop takes the first record until none is
        // left.
        while (!all.isEmpty()) {
            all.first();
            all.remove();
        }
        guard.commit();
        details.refresh();
    } catch (const table::TableError& e) {
        log(u"Varer2: "_s + e.message() + u" "_s + e.detail());
        showError(0, u"Kan ikke slette de tekniske dataene til varen"_s, details.tableName());
    }
    // Still true when the technical records could not be removed, because the product itself is
    // gone.
    return true;
}

} // namespace tav::rules
