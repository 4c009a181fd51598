/*
 * Finds an hours record that matches a text by stepping the table's cursor, which stays on the
 * record found.
 */
#include "timesearch.h"

#include "data/table/detachedcontrols.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav {

bool timeRecordMatches(const table::Table& timer, const QString& text)
{
    for (const QString& name : {u"PROSJEKTNR"_s, u"UTSTYRNR"_s, u"SYSTEMNR"_s, u"DATO"_s, u"INITIALER"_s}) {
        if (timer.field(name).asString() == text)
            return true;
    }
    // Any text contains the empty text, so without the first test an empty search would match
    // every record here.
    return !text.isEmpty() && timer.field(u"TEKST"_s).asString().contains(text);
}

bool searchTimeRecords(table::Table& timer, const QString& text, SearchStart start)
{
    if (!timer.isOpen() || timer.isEmpty())
        return false;
    const table::DetachedControls off(timer);
    if (start == SearchStart::First)
        timer.first();
    else
        timer.next();
    while (!timer.eof() && !timeRecordMatches(timer, text))
        timer.next();
    // Tests the record the cursor ended on, whether the loop stopped at a match or at the end.
    return timeRecordMatches(timer, text);
}

} // namespace tav
