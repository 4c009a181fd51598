/*
 * Finds a product by trying the exact number first, then either the nearest key or a scan over
 * three text fields. The table's cursor is both the starting point and the result, so a caller
 * that wants its old place back after a miss must keep a bookmark.
 */
#include "productsearch.h"

#include "data/filtervalues.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"

#include "core/log.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

// The three texts a product is found by.
QString productSearchFilter(const QString& text)
{
    const QString quoted = filtervalue::quoted(text);
    return u"Varenr CONTAINS "_s + quoted + u" OR Tekst CONTAINS "_s + quoted +
           u" OR Interntekst CONTAINS "_s + quoted;
}

} // namespace

bool searchProducts(table::Table& t, const ProductSearch& s)
{
    if (!t.isOpen() || s.text.isEmpty())
        return false;
    try {
        if (t.locate({u"Varenr"_s}, {s.text}))
            return true;
        if (s.quick) {
            if (t.isEmpty())
                return false;
            t.findNearest({s.text});
            return true;
        }
        if (t.isEditing() && !t.post())
            return false;
        // From row 4 the scan begins at row 5, so the product the cursor stands on is not found
        // again.
        const int row = t.findRow(productSearchFilter(s.text), s.fromStart ? 0 : t.currentRow() + 1);
        if (row >= 0)
            return t.moveTo(row);
        t.last();
    } catch (const table::TableError& e) {
        log(u"Varer: søket feilet: "_s + e.message() + u" "_s + e.detail());
    }
    return false;
}

} // namespace tav::goods
