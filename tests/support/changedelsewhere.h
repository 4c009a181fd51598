#pragma once

#include "data/rules/ownview.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace tav::test {

// The user edits the current record of `table`, setting `field` to `mine`, while another user saves
// `theirs` in the same field of the same record (`sameRecord`: a filter naming that record alone). The
// user's edit is left open, so what comes next meets a record changed elsewhere.
inline ::testing::AssertionResult editWhileChangedElsewhere(table::Table& table, const QString& sameRecord,
                                                            const QString& field, const QVariant& mine,
                                                            const QVariant& theirs)
{
    if (!tableops::editRecord(table))
        return ::testing::AssertionFailure() << "the user's edit did not start";
    table.setValue(field, mine);
    try {
        auto others = rules::openOwnView(table, sameRecord, {}, true);
        if (others->recordCount() != 1)
            return ::testing::AssertionFailure()
                   << sameRecord.toStdString() << " names " << others->recordCount() << " records, not one";
        others->edit();
        others->setValue(field, theirs);
        if (!others->post())
            return ::testing::AssertionFailure() << "the other user's change was not saved";
    } catch (const table::TableError& e) {
        return ::testing::AssertionFailure()
               << "the other user's change failed: " << e.message().toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace tav::test
