#include "backendfixture.h"

#include "data/table/connection.h"
#include "data/table/transaction.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

// The first count of a view opened on a server may be taken ahead on a second connection; whatever
// happened between the opening and the first look at the view, the count is what counting then gives.
class FirstCountTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        auto fill = makeTable(tav::test::hoursDef());
        fill->open();
        for (int i = 0; i < 5; ++i)
            append(*fill, QStringLiteral("r%1").arg(i));
    }

    static void append(Table& t, const QString& text)
    {
        t.append();
        t.setValue(QStringLiteral("TEKST"), text);
        t.post();
    }

    std::unique_ptr<Table> opened(Session* in = nullptr)
    {
        auto t = makeTable(tav::test::hoursDef(), in);
        t->setCountAhead(true);
        t->open();
        return t;
    }

    // The view's size as the end of a long view is found: by its count, then read from its end.
    static int countedSize(Table& t)
    {
        t.last();
        EXPECT_EQ(t.currentRow() + 1, t.recordCount());
        return t.recordCount();
    }
};

TEST_P(FirstCountTest, CountsWhatOtherProgramsCommittedAfterTheOpening)
{
    auto other = newSession();
    auto theirs = opened(other.get());
    struct Step
    {
        const char* what;
        int expected;
        std::function<void()> meanwhile;
    };
    const std::vector<Step> steps{
        {"nothing", 5, [] {}},
        {"nothing, after a pause", 5, [] { QThread::msleep(300); }},
        {"a record added", 6, [&] { append(*theirs, QStringLiteral("ny")); }},
        {"a record deleted", 5,
         [&] {
             theirs->first();
             theirs->remove();
         }},
        {"a record added after a pause", 6,
         [&] {
             QThread::msleep(300); // the count begun on opening is done by now
             append(*theirs, QStringLiteral("senere"));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        auto mine = opened();
        step.meanwhile();
        EXPECT_EQ(countedSize(*mine), step.expected);
    }
}

TEST_P(FirstCountTest, CountsWhatItsOwnTransactionWrote)
{
    // One table opened before the transaction begins (its count begun outside it), one inside it.
    auto mine = opened();
    auto before = opened();
    Transaction transaction(*mine);
    auto inside = opened();
    append(*mine, QStringLiteral("ny"));
    EXPECT_EQ(countedSize(*before), 6);
    EXPECT_EQ(countedSize(*inside), 6);
}

TEST_P(FirstCountTest, CountsOnItsOwnWhenTheSecondConnectionIsLost)
{
    if (GetParam() != tav::test::Backend::Postgres)
        GTEST_SKIP() << "only a server has a second connection";
    auto first = opened();
    // The server ends the connection that counted ahead (as one ending idle connections would), once
    // it has counted.
    Connection& conn = first->connection();
    const QString ourTable = conn.qualified(first->tableName());
    int ended = 0;
    QElapsedTimer waited;
    waited.start();
    while (ended == 0 && waited.elapsed() < 10000) {
        conn.run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> "
                                "pg_backend_pid() AND position(? in query) > 0 AND "
                                "position('pg_current_snapshot' in query) > 0"),
                 {ourTable}, [&](const QSqlQuery& q) { ended += q.value(0).toBool() ? 1 : 0; });
        if (ended == 0)
            QThread::msleep(20);
    }
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(countedSize(*first), 5);
    auto other = newSession();
    auto theirs = opened(other.get());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto mine = opened();
        append(*theirs, QStringLiteral("ny"));
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(countedSize(*mine), 6 + round);
        EXPECT_LT(timer.elapsed(), 5000);
    }
}

TAV_BACKEND_TESTS(FirstCountTest);

} // namespace
