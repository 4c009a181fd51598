#pragma once

#include <QVariant>

namespace tav::table {
class Table;
}

namespace tav::rules {

// KMTOTAL of a trip on saving: the distance between the odometer readings when both are given,
// otherwise the total as typed (a trip logged with its kilometres only keeps them).
double tripTotal(const QVariant& kmStart, const QVariant& kmEnd, double typedTotal);

// Marks every trip of the table's current selection as read (AVLEST). The keys of the selection are
// taken first, so trips that leave a filter such as "AVLEST=FALSE" as they are marked still count;
// then every trip is posted through a view of its own in one transaction, so the rules of a saved trip
// (the last-entry memory) stay out of it. An unsaved edit of the table is saved first. Returns how
// many trips were marked; throws TableError, and then nothing is marked.
int markSelectionRead(table::Table& km);

} // namespace tav::rules
