#include "productsearch.h"

#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "viewkeys.h"

#include "core/log.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

bool matches(const table::Table& t, const QString& text)
{
    for (const QString& field : {u"Varenr"_s, u"Tekst"_s, u"Interntekst"_s}) {
        if (t.field(field).asString().toUpper().contains(text))
            return true;
    }
    return false;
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
        ControlsSuspended suspended(t);
        if (s.fromStart)
            t.first();
        else
            t.next();
        for (; !t.eof(); t.next()) {
            if (matches(t, s.text))
                return true;
        }
    } catch (const table::TableError& e) {
        log(u"Varer: søket feilet: "_s + e.message() + u" "_s + e.detail());
    }
    return false;
}

} // namespace tav::goods
