#pragma once

#include "componentlibrary.h"

#include "data/table/table.h"

#include <QString>
#include <QStringList>

namespace tav::cables {

// The result of adding a component: an error text (Norwegian) when a value of the request was refused
// before anything was written; otherwise the rows written and the new component row.
struct ComponentAdded
{
    QString error;
    int rows = 0;
    table::Bookmark componentRow;
    bool ok() const { return error.isEmpty(); }
};

// Adds the component row and every terminal row its library type gives, as one transaction: either
// all rows are written or none. A type the library does not have adds only the component row.
// The table must not be editing. Throws TableError when the database refuses (nothing is then written).
ComponentAdded addComponent(table::Table& kabel, const ComponentLibrary& library,
                            const ComponentRequest& request);

// Every cabinet of the table (SKAPNR of the cabinet rows, none empty), in key order, whatever the view.
QStringList cabinetNames(const table::Table& kabel);

// Recomputes the sort key of every row the table's filter holds under the current terminal order, in
// one transaction over the records in their stored order (which no new key moves, so none is skipped);
// only rows whose key changes are written. Returns how many were written. Throws TableError.
int rekeyCables(table::Table& kabel);

} // namespace tav::cables
