/*
 * Queues the record updates of a transaction and sends them in batches. holdsSaves tells whether
 * saves are to be held, holdSave adds one, and sendHeldSaves cuts the queue into runs that fit one
 * statement, then checks that each record was really updated. The queue, the collector count and
 * the failed flag live in m_link.
 */
#include "heldsaves.h"

#include "connection.h"
#include "sqlbuilder.h"
#include "tableerror.h"

#include <QSqlQuery>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tav::table {

namespace {

// Records per statement, and values: well inside the server's limit of 65,535 bound values.
constexpr size_t kRowsPerStatement = 500;
constexpr size_t kValuesPerStatement = 30000;

// One statement takes its table, columns and types from the first save of the run, so the others
// must match it.
bool sameShape(const HeldSave& a, const HeldSave& b)
{
    return a.statement == b.statement;
}

} // namespace

void throwChangedElsewhere(Connection& connection, const QString& from, qint64 id)
{
    const SqlCondition record = SqlBuilder::idIs(id);
    const QVariant exists =
        connection.scalar(SqlBuilder::select(QStringLiteral("1"), from, record), record.params);
    if (exists.isValid())
        throw TableError(
            ErrorKind::Conflict,
            QStringLiteral("Posten er endret av en annen bruker etter at du begynte å redigere. Endringen "
                           "din er ikke lagret; avbryt og frisk opp for å se den nye posten."));
    throw TableError(
        ErrorKind::Deleted,
        QStringLiteral("Posten er slettet av en annen bruker etter at du begynte å redigere. Endringen din "
                       "er ikke lagret."));
}

void Connection::collectSaves(bool on)
{
    // A count rather than a flag, so collectors may nest; each call with true needs one with
    // false.
    m_link->collectors += on ? 1 : -1;
}

bool Connection::holdsSaves() const
{
    return m_link->collectors > 0 && m_link->depth > 0 && dialect() == Dialect::Postgres;
}

void Connection::holdSave(HeldSave save)
{
    m_link->heldSaves.push_back(std::move(save));
}

void Connection::sendHeldSaves()
{
    std::vector<HeldSave> saves;
    // Empties the queue before anything is sent, so a batch that fails is not sent a second time.
    saves.swap(m_link->heldSaves);
    try {
        for (size_t begin = 0; begin < saves.size();) {
            // A run ends where a record comes again: its second save counts on the version the first gives.
            std::unordered_set<qint64> ids{saves[begin].id};
            // A row binds its identity, its version and its columns: 98 columns make 100 values,
            // hence 300 rows. The clamp keeps at least one row and at most 500.
            const size_t rows = std::clamp(kValuesPerStatement / (2 + size_t(saves[begin].columns.size())),
                                           size_t(1), kRowsPerStatement);
            size_t end = begin + 1;
            // The insert comes last because it changes the set. Identities 5, 6, 5 give the runs
            // 5, 6 and 5.
            while (end < saves.size() && end - begin < rows && sameShape(saves[end], saves[begin]) &&
                   ids.insert(saves[end].id).second)
                ++end;
            const HeldSave& first = saves[begin];
            if (end - begin == 1) {
                // No row updated means that the record is gone or no longer has the expected
                // version.
                if (runCount(first.statement, first.params) == 0)
                    throwChangedElsewhere(*this, first.from, first.id);
                begin = end;
                continue;
            }
            QVariantList params;
            for (size_t s = begin; s < end; ++s) {
                const HeldSave& save = saves[s];
                params << save.id << save.version;
                // save.params ends with the identity and version for the single statement; they
                // are cut off, as they already stand first in the row.
                params.append(save.params.mid(0, save.columns.size()));
            }
            std::unordered_set<qint64> updated;
            run(SqlBuilder::updateRows(first.from, first.columns, first.types, int(end - begin)), params,
                [&](const QSqlQuery& q) { updated.insert(q.value(0).toLongLong()); });
            for (size_t s = begin; s < end; ++s) {
                // The statement returns the identities it updated, so one that is missing was not
                // written.
                if (!updated.contains(saves[s].id))
                    throwChangedElsewhere(*this, saves[s].from, saves[s].id);
            }
            begin = end;
        }
    } catch (...) {
        // Some records of the transaction may be written, others not: it must not be committed.
        m_link->failed = true;
        throw;
    }
}

} // namespace tav::table
