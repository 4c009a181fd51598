#include "backendfixture.h"

#include "data/table/connection.h"
#include "data/table/tableerror.h"
#include "data/table/tablemodel.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QThread>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

constexpr int kOld = 20995; // records of an old date: a view long enough to be counted late on a server
constexpr int kRecent = 5;  // then a few of a recent one, the record a window goes to among them
const QDateTime kOldDate(QDate(2020, 1, 1), QTime(0, 0));
const QDateTime kRecentDate(QDate(2024, 1, 1), QTime(0, 0));

// A long view whose count taken on opening is stale when a window first shows it (another program
// committed since) is shown at once, its rows counted from its end, and renumbered when the exact count
// comes: the cursor stays on its record, and every number is then what counting gives.
class LateCountTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        auto fill = makeTable(tav::test::hoursDef());
        fill->open();
        Connection& conn = fill->connection();
        const QString table = conn.qualified(fill->tableName());
        if (conn.dialect() == Dialect::Postgres)
            conn.run(
                QStringLiteral("INSERT INTO %1 (\"DATO\", \"TEKST\") SELECT ?::timestamp, 'gammel ' || i "
                               "FROM generate_series(1, %2) AS i")
                    .arg(table)
                    .arg(kOld),
                {kOldDate.toString(Qt::ISODate)});
        else
            conn.run(
                QStringLiteral("INSERT INTO %1 (\"DATO\", \"TEKST\") WITH RECURSIVE n(i) AS (SELECT 1 "
                               "UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT ?, 'gammel ' || i FROM n")
                    .arg(table)
                    .arg(kOld),
                {kOldDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
        for (int i = 0; i < kRecent; ++i)
            append(*fill, kRecentDate, QStringLiteral("ny %1").arg(i));
    }

    static void append(Table& t, const QDateTime& date, const QString& text)
    {
        t.append();
        t.setValue(QStringLiteral("DATO"), date);
        t.setValue(QStringLiteral("TEKST"), text);
        t.post();
    }

    std::unique_ptr<Table> opened(tav::table::Session* in = nullptr)
    {
        auto t = makeTable(tav::test::hoursDef(), in);
        t->setCountAhead(true);
        t->setIndexName(QStringLiteral("DATO"));
        t->open();
        return t;
    }

    // Waits until the count begun on opening is done: its connection idle after counting.
    static void waitForAheadCount(Table& t)
    {
        if (t.connection().dialect() != Dialect::Postgres)
            return;
        QElapsedTimer waited;
        waited.start();
        int busy = 1;
        while (busy > 0 && waited.elapsed() < 10000) {
            busy = 0;
            t.connection().run(
                QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND "
                               "position(? in query) > 0 AND position('pg_current_snapshot' in query) > 0 "
                               "AND state <> 'idle'"),
                {t.connection().qualified(t.tableName())}, [&](const QSqlQuery&) { ++busy; });
            if (busy > 0)
                QThread::msleep(10);
        }
        QThread::msleep(50); // the worker has handed its count over
    }

    static void waitForCount(Table& t)
    {
        if (!t.countPending())
            return;
        QSignalSpy arrived(&t, &Table::countArrived);
        if (arrived.isEmpty())
            arrived.wait(10000);
    }

    // The exact row of the first recent record, as counting the view gives it.
    static int rowOfFirstRecent(Table& t)
    {
        return t.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"DATO\" < ?")
                        .arg(t.connection().qualified(t.tableName())),
                    {t.connection().dialect() == Dialect::Postgres
                         ? QVariant(kRecentDate)
                         : QVariant(kRecentDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))})
            .toInt();
    }
};

TEST_P(LateCountTest, RecordsChangedElsewhereBeforeTheOpeningRenumberTheRows)
{
    auto other = newSession();
    auto theirs = opened(other.get());
    struct Case
    {
        const char* what;
        int added; // old records another program adds before the window opens
        int deleted;
        int moveBy; // how far the user moves before the count comes
    };
    const std::vector<Case> cases{
        {"three added", 3, 0, 0},
        {"two deleted", 0, 2, 0},
        {"added and deleted, then moved up", 4, 1, -3},
        {"one added, then moved down", 1, 0, 2},
    };
    int records = kOld + kRecent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mine = opened();
        waitForAheadCount(*mine);
        for (int i = 0; i < c.added; ++i)
            append(*theirs, kOldDate, QStringLiteral("tilført"));
        for (int i = 0; i < c.deleted; ++i) {
            theirs->moveTo(500);
            theirs->remove();
        }
        records += c.added - c.deleted;
        QSignalSpy renumbered(mine.get(), &Table::rowsRenumbered);

        mine->findNearest({kRecentDate});
        const bool late = mine->countPending();
        EXPECT_EQ(late, GetParam() == tav::test::Backend::Postgres);
        mine->moveBy(c.moveBy);
        const QString shown = mine->field(QStringLiteral("TEKST")).asString();
        // A grid made now, its page a little above the record.
        TableModel model(mine.get());
        model.setPaging(100, 30);
        model.setFirstRow(mine->currentRow() - 10);
        const int shownModelRow = model.modelRow(mine->currentRow());
        waitForCount(*mine);
        QCoreApplication::processEvents();

        EXPECT_FALSE(mine->countPending());
        const int exactRow = rowOfFirstRecent(*mine) + c.moveBy;
        EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), shown);
        EXPECT_EQ(mine->currentRow(), exactRow);
        EXPECT_EQ(model.tableRowCount(), records);
        EXPECT_EQ(model.modelRow(mine->currentRow()), shownModelRow); // no jump on the page
        EXPECT_EQ(mine->recordCount(), records);
        if (late && c.added != c.deleted) {
            ASSERT_EQ(renumbered.size(), 1);
            EXPECT_EQ(renumbered.at(0).at(0).toInt(), c.added - c.deleted);
        }
        // Every row is then the record a walk from the first gives.
        mine->first();
        EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("gammel 1"));
        EXPECT_TRUE(mine->moveTo(exactRow));
        EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), shown);
    }
}

TEST_P(LateCountTest, MovingToTheStartOrPostingTakesTheExactCountFirst)
{
    auto other = newSession();
    auto theirs = opened(other.get());
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "post" : "first");
        auto mine = opened();
        waitForAheadCount(*mine);
        append(*theirs, kOldDate, QStringLiteral("tilført"));
        mine->findNearest({kRecentDate});
        if (post) {
            append(*mine, kRecentDate, QStringLiteral("min"));
            EXPECT_FALSE(mine->countPending());
            EXPECT_EQ(mine->currentRow() + 1, mine->recordCount());
            EXPECT_EQ(mine->recordCount(), kOld + kRecent + 3);
        } else {
            mine->moveTo(0);
            EXPECT_FALSE(mine->countPending());
            EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("gammel 1"));
        }
    }
}

TEST_P(LateCountTest, ASearchFromTheCurrentRowStartsThereWhenTheCountComesMeanwhile)
{
    auto other = newSession();
    auto theirs = opened(other.get());
    auto mine = opened();
    waitForAheadCount(*mine);
    for (int i = 0; i < 3; ++i)
        append(*theirs, kOldDate, QStringLiteral("tilført"));
    mine->findNearest({kRecentDate});
    mine->moveBy(2);
    ASSERT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("ny 2"));
    EXPECT_EQ(mine->countPending(), GetParam() == tav::test::Backend::Postgres);
    // The earlier recent records match too: a start numbered by the stale count would find one of them.
    const int row = mine->findRow(QStringLiteral("TEKST STARTS WITH 'ny'"), mine->currentRow());
    EXPECT_FALSE(mine->countPending());
    EXPECT_EQ(row, mine->currentRow());
    ASSERT_TRUE(mine->moveTo(row));
    EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("ny 2"));
}

TEST_P(LateCountTest, AFailedLateCountReachesTheUser)
{
    if (GetParam() != tav::test::Backend::Postgres)
        GTEST_SKIP() << "only a server counts late";
    auto doomed = newSession();
    auto mine = opened(doomed.get());
    waitForAheadCount(*mine);
    Connection& conn = mine->connection();
    const qint64 myPid = conn.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    auto killer = makeTable(tav::test::hoursDef());
    killer->open();
    Connection& outside = killer->connection();
    // The second connection is ended once it counted, then another program commits.
    outside.run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> ? AND "
                               "pid <> pg_backend_pid() AND "
                               "position(? in query) > 0 AND position('pg_current_snapshot' in query) > 0"),
                {myPid, conn.qualified(mine->tableName())});
    append(*killer, kOldDate, QStringLiteral("tilført"));
    mine->findNearest({kRecentDate});
    ASSERT_TRUE(mine->countPending());
    TableModel model(mine.get());
    QStringList told;
    model.onError = [&](const TableError&, const QString& text) { told << text; };
    // This connection is lost too before the count is taken.
    outside.run(QStringLiteral("SELECT pg_terminate_backend(?)"), {myPid});
    waitForCount(*mine);
    QCoreApplication::processEvents();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.front(), QStringLiteral("Kan ikke telle postene i tabellen"));
    EXPECT_FALSE(mine->countPending());
}

TEST_P(LateCountTest, ClosingWhileTheCountIsUnderWayWaitsForNothing)
{
    auto other = newSession();
    auto theirs = opened(other.get());
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "table closed" : "session ended");
        auto session = newSession();
        auto mine = opened(session.get());
        waitForAheadCount(*mine);
        append(*theirs, kOldDate, QStringLiteral("tilført"));
        mine->findNearest({kRecentDate});
        QElapsedTimer timer;
        timer.start();
        if (closeFirst)
            mine->close();
        mine.reset();
        session.reset();
        QCoreApplication::processEvents(); // news of the count posted to the table, now gone
        EXPECT_LT(timer.elapsed(), 5000);
    }
}

TAV_BACKEND_TESTS(LateCountTest);

} // namespace
