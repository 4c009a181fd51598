/*
 * Runs one blocking two-way synchronisation in a temporary window and passes on the result it
 * reports.
 */
#include "synchronisefolders.h"

#include "syncform.h"
#include "synkoption.h"

namespace tav::sync {

bool synchroniseFolders(const QString& a, const QString& b)
{
    TSyncForm form(TSyncForm::Mode::Folders);
    form.show();
    const bool done = form.synchroniseFolders(a, b);
    form.close();
    return done;
}

} // namespace tav::sync
