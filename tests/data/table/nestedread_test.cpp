#include "backendfixture.h"

#include "data/table/connection.h"
#include "data/table/resultrow.h"
#include "data/table/tableerror.h"

#include <QSqlQuery>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

class NestedReadTest : public BackendTest
{
protected:
    std::unique_ptr<Table> filled()
    {
        auto t = makeTable(tav::test::hoursDef());
        t->open();
        for (int i = 0; i < 3; ++i) {
            t->append();
            t->setValue(QStringLiteral("TIMER"), i);
            t->post();
        }
        return t;
    }
};

// A statement started from a row handler would drop the outer result on a server and could reset or
// finalize the statement being stepped on SQLite, so it is refused and the outer read goes on whole.
TEST_P(NestedReadTest, AStatementStartedWhileRowsAreHandedOutIsRefusedAndTheOuterReadGoesOn)
{
    auto t = filled();
    Connection& conn = t->connection();
    const QString select = QStringLiteral("SELECT \"TIMER\" FROM %1 WHERE \"TIMER\" >= ? ORDER BY \"TIMER\"")
                               .arg(conn.qualified(t->tableName()));
    const QString other =
        QStringLiteral("SELECT count(*) FROM %1 WHERE \"TIMER\" >= ?").arg(conn.qualified(t->tableName()));
    const std::vector<std::pair<const char*, std::function<void()>>> nested = {
        {"the same read", [&] { conn.read(select, {0}, [](const ResultRow&) {}); }},
        {"another read", [&] { conn.read(other, {0}, [](const ResultRow&) {}); }},
        {"a run with rows", [&] { conn.run(other, {0}, [](const QSqlQuery&) {}); }},
        {"a run without values", [&] { conn.run(QStringLiteral("SELECT 1")); }},
        {"a scalar", [&] { conn.scalar(other, {0}); }},
        {"a change",
         [&] {
             conn.runCount(
                 QStringLiteral("DELETE FROM %1 WHERE \"TIMER\" > ?").arg(conn.qualified(t->tableName())),
                 {100});
         }},
        {"a transaction", [&] { conn.begin(); }},
    };
    for (const auto& [what, start] : nested) {
        SCOPED_TRACE(what);
        std::vector<int> seen;
        int refused = 0;
        conn.read(select, {0}, [&](const ResultRow& row) {
            seen.push_back(int(row.integer(0)));
            try {
                start();
            } catch (const TableError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::Database);
                ++refused;
            }
        });
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(refused, 3);
    }
    // Nothing stays marked once the rows are handed out, nor after a handler threw.
    EXPECT_THROW(
        conn.read(select, {0},
                  [](const ResultRow&) { throw TableError(ErrorKind::Database, QStringLiteral("stopp")); }),
        TableError);
    EXPECT_EQ(conn.scalar(other, {1}).toInt(), 2);
    EXPECT_EQ(t->recordCount(), 3);
}

TAV_BACKEND_TESTS(NestedReadTest);

} // namespace
