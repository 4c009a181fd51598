/*
 * Works out a trip's distance from its two readings and marks the shown trips as read off.
 */
#include "mileagerules.h"

#include "ownview.h"

#include "data/table/table.h"
#include "data/table/transaction.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace tav::rules {

double tripTotal(const QVariant& kmStart, const QVariant& kmEnd, double typedTotal)
{
    // A reading of 0 counts as missing, and the typed total then stands. Readings of 120 and 165
    // give 45.
    const auto given = [](const QVariant& v) { return !v.isNull() && v.toDouble() != 0; };
    if (!given(kmStart) || !given(kmEnd))
        return typedTotal;
    return kmEnd.toDouble() - kmStart.toDouble();
}

int markSelectionRead(table::Table& km)
{
    if (km.isEditing())
        km.post();
    // The keys are collected before anything is changed, since setting AVLEST could drop a trip
    // from a filter on that field during the walk.
    std::vector<table::Bookmark> keys;
    {
        auto selection = openOwnView(km, km.isFiltered() ? km.filter() : QString());
        for (selection->first(); !selection->eof(); selection->next())
            keys.push_back(selection->bookmark());
    }
    if (keys.empty())
        return 0;

    // Opened without the filter, so marked trips stay in view.
    auto trips = openOwnView(km, QString(), {}, true);
    table::Transaction transaction(*trips);
    int marked = 0;
    for (const table::Bookmark& key : keys) {
        if (!trips->gotoBookmark(key))
            continue; // deleted by another PC since the keys were taken
        trips->edit();
        trips->setValue(u"AVLEST"_s, true);
        trips->post();
        ++marked;
    }
    transaction.commit();
    km.refresh();
    return marked;
}

} // namespace tav::rules
