#include "productsearch.h"

#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "viewkeys.h"

#include "core/log.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace {

// The three texts a product is found by, looked up once for the walk.
struct SearchFields
{
    explicit SearchFields(const table::Table& t)
        : number(t.field(u"Varenr"_s)), text(t.field(u"Tekst"_s)), internal(t.field(u"Interntekst"_s))
    {}
    bool match(const QString& wanted) const
    {
        for (const table::Field* f : {&number, &text, &internal}) {
            if (f->asString().toUpper().contains(wanted))
                return true;
        }
        return false;
    }
    const table::Field& number;
    const table::Field& text;
    const table::Field& internal;
};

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
        const SearchFields fields(t);
        for (; !t.eof(); t.next()) {
            if (fields.match(s.text))
                return true;
        }
    } catch (const table::TableError& e) {
        log(u"Varer: søket feilet: "_s + e.message() + u" "_s + e.detail());
    }
    return false;
}

} // namespace tav::goods
