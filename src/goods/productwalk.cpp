/*
 * Runs a callback on the products one after another and tells whether the walk got to the end. A
 * refusing callback, a cancelling progress and a table error all lead to the same last steps,
 * which put the cursor back.
 */
#include "productwalk.h"

#include "core/log.h"
#include "core/messages.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "viewkeys.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

bool walkProducts(table::Table& t, const ExportProgress& progress,
                  const std::function<bool(const table::Table&)>& perProduct)
{
    if (!t.isOpen())
        return false;
    ControlsSuspended suspended(t);
    const table::Bookmark start = t.bookmark();
    bool completed = true;
    try {
        const int total = t.recordCount();
        int done = 0;
        for (t.first(); !t.eof(); t.next()) {
            if (!perProduct(t)) {
                completed = false;
                break;
            }
            ++done;
            // With 250 products the progress is called at 100, 200 and 250.
            if (progress && (done % 100 == 0 || done == total) && !progress(done, total)) {
                completed = false;
                break;
            }
        }
    } catch (const table::TableError& e) {
        log(u"Varer: "_s + e.message() + u" "_s + e.detail());
        showError(0, u"Kan ikke lese varene"_s, t.tableName());
        completed = false;
    }
    try {
        // Failing to get back is ignored, as it does not change the result of the walk.
        if (start.isValid())
            t.gotoBookmark(start);
    } catch (const table::TableError&) {
    }
    return completed;
}

} // namespace tav::goods
