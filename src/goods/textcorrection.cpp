/*
 * Replaces one wrong character in the product texts and counts the records changed. An open edit
 * is saved first, then the bookmarks of the view are collected, then each product is visited and,
 * if needed, edited and saved. A table error ends the pass with the count reached so far.
 */
#include "textcorrection.h"

#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "viewkeys.h"

#include "core/log.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

int correctProductTexts(table::Table& t, const std::function<void(int, int)>& status)
{
    if (!t.isOpen() || !tableops::saveRecord(t))
        return 0;
    int changed = 0;
    int seen = 0;
    ControlsSuspended suspended(t);
    try {
        // Taken first: a corrected text may move its product when the register is in text order.
        for (const table::Bookmark& key : viewBookmarks(t, false)) {
            if (!t.gotoBookmark(key))
                continue;
            ++seen;
            const QString text = t.field(u"Tekst"_s).asString();
            QString corrected = text;
            // U+00B0 is the degree sign and U+00F8 is ø: "R°r" becomes "Rør".
            corrected.replace(QChar(0xB0), QChar(0xF8));
            if (corrected != text && tableops::editRecord(t)) {
                t.setValue(u"Tekst"_s, corrected);
                // A refused save is cancelled, so the next move does not start from a pending
                // edit.
                if (tableops::saveRecord(t))
                    ++changed;
                else
                    tableops::cancelRecord(t);
            }
            if (status)
                status(changed, seen);
        }
    } catch (const table::TableError& e) {
        log(u"Varer: retting av tekster: "_s + e.message());
    }
    return changed;
}

QString correctionStatus(int changed, int seen)
{
    return QString::number(changed) + u" av "_s + QString::number(seen) + u" varelinjer konvertert"_s;
}

} // namespace tav::goods
