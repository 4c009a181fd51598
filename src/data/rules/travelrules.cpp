/*
 * Keeps a travel claim's totals and its expense lines in step with the claim. updateClaim posts
 * the open line, then the claim, using setClaimTotals in between. installTravelRules hooks the
 * claim table's events, and a small shared record carries the claim number and the insert state
 * from the before-handlers to the after-handlers, which remove lines through deleteClaimLines.
 */
#include "travelrules.h"

#include "ownview.h"

#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/table/table.h"
#include "data/table/transaction.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace tav::rules {

using table::Table;
using table::TableState;

void setClaimTotals(Table& claims, Table& lines)
{
    // A closed line table counts as a total of 0.
    const double total = lines.isOpen() ? lines.sum({u"SUM"_s}).at(0) : 0;
    claims.setValue(u"SUMUTGIFT"_s, total);
    // Lines of 1000 with PREBETALT 300 and FORSKUDD 200 give TILGODE 500.
    claims.setValue(u"TILGODE"_s,
                    total - claims.field(u"PREBETALT"_s).asFloat() - claims.field(u"FORSKUDD"_s).asFloat());
}

bool updateClaim(Table& claims, Table& lines)
{
    if (lines.isOpen() && lines.isEditing())
        lines.post();
    if (!claims.isOpen() || (claims.state() == TableState::Browse && claims.isEmpty()))
        return false;
    if (!claims.isEditing())
        claims.edit();
    // A new claim is saved first, so its lines (none yet) are summed under its final number.
    if (claims.state() == TableState::Insert) {
        claims.post();
        // The post ended the insert, and setClaimTotals needs the claim open for editing again.
        claims.edit();
    }
    setClaimTotals(claims, lines);
    claims.post();
    return true;
}

int deleteClaimLines(const Table& lines, double claimNumber)
{
    auto view = openOwnView(lines, filtervalue::equalsNumber(u"REGNR"_s, claimNumber), {}, true);
    int deleted = 0;
    table::Transaction transaction(*view);
    while (!view->isEmpty()) {
        // The view shrinks with each removal, so the first record is fetched anew until none is
        // left.
        view->first();
        view->remove();
        ++deleted;
    }
    transaction.commit();
    return deleted;
}

void emptyClaims(Table& claims, Table& lines)
{
    table::Transaction transaction(claims);
    claims.emptyTable();
    lines.emptyTable();
    transaction.commit();
    claims.refresh();
    lines.refresh();
}

void installTravelRules(TDataFiler& m)
{
    Table& lines = m.UtleggTable;
    struct Pending
    {
        double deleted = 0;
        bool inserting = false;
    };
    auto pending = std::make_shared<Pending>();

    // The handler already attached is kept and runs first; if it throws, no number is noted and
    // the delete is abandoned.
    auto askDelete = m.ReiseTable.beforeDelete;
    m.ReiseTable.beforeDelete = [askDelete, pending](Table& t) {
        if (askDelete)
            askDelete(t);
        pending->deleted = t.field(u"REGNR"_s).asFloat();
    };
    m.ReiseTable.afterDelete = [&lines, pending](Table&) {
        if (!lines.isOpen())
            return;
        if (deleteClaimLines(lines, pending->deleted) > 0)
            lines.refresh();
    };

    auto sumLines = m.ReiseTable.beforePost;
    m.ReiseTable.beforePost = [sumLines, pending](Table& t) {
        if (sumLines)
            sumLines(t);
        // Noted before the post, because afterPost cannot tell from the table whether the claim
        // was new.
        pending->inserting = t.state() == TableState::Insert;
    };
    m.ReiseTable.afterPost = [&lines, pending](Table& t) {
        if (!pending->inserting || !lines.isOpen())
            return;
        pending->inserting = false;
        if (deleteClaimLines(lines, t.field(u"REGNR"_s).asFloat()) > 0)
            lines.refresh();
    };
}

} // namespace tav::rules
