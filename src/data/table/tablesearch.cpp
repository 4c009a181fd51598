#include "table.h"

#include "tableprivate.h"

#include <algorithm>

namespace tav::table {

// Searches of the view that the database answers, so no record travels to the program to be compared.

int Table::findRow(const QString& filter, int fromRow)
{
    requireOpen();
    if (d->masterDirty)
        followMaster();
    SqlCondition wanted = d->sql->filter(filter);
    fromRow = std::max(fromRow, 0);
    if (fromRow >= viewCount())
        return -1;
    if (fromRow > 0) {
        bool inView = false;
        wanted.andWith(beyond(keyAt(fromRow), Beyond::AtOrAfter, &inView));
        if (!inView)
            return -1;
    }
    const qint64 id = firstIdWhere(wanted);
    return id == 0 ? -1 : rowOfId(id);
}

} // namespace tav::table
