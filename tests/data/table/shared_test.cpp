/*
 * Two tables on one stored table, each with its own session, act as two programs working at once.
 * The tests interleave their opens, edits, posts and deletes, and check which side succeeds, what
 * kind of TableError the other gets and what state its table is left in. The order of calls is the
 * substance of each test: a record must be read by one side before the other changes it, or there
 * is no conflict to see. A table shows the other side's work after a refresh, or when an edit in a
 * transaction reads the record again.
 */
#include "backendfixture.h"

#include "data/table/tableerror.h"
#include "data/table/transaction.h"

using namespace tav::table;
using tav::test::BackendTest;

namespace {

// Two programs on one database, each with a session of its own.
class SharedTest : public BackendTest
{
protected:
    // A skipped or failed base set-up returns early and leaves the three pointers null, which
    // TearDown can still reset.
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The session comes first because theirs is built on a raw pointer to it.
        m_other = newSession();
        mine = makeTable(tav::test::hoursDef());
        theirs = makeTable(tav::test::hoursDef(), m_other.get());
    }
    void TearDown() override
    {
        // Reverse order of creation: theirs goes before the session it was given, and everything
        // goes before the base class ends the backend.
        theirs.reset();
        mine.reset();
        m_other.reset();
        BackendTest::TearDown();
    }
    void addOne(Table& t, const QString& text)
    {
        t.append();
        t.setValue(QStringLiteral("TEKST"), text);
        t.post();
    }

    std::unique_ptr<Session> m_other;
    std::unique_ptr<Table> mine;
    std::unique_ptr<Table> theirs;
};

TEST_P(SharedTest, PostingARecordChangedElsewhereFailsAndKeepsTheEdit)
{
    mine->open();
    addOne(*mine, QStringLiteral("original"));
    theirs->open();
    theirs->first();
    // Both sides now stand on the same stored record. Mine starts its edit first, so the other
    // program's post makes the version it read out of date.
    mine->first();
    mine->edit();
    mine->setValue(QStringLiteral("TEKST"), QStringLiteral("mitt"));
    theirs->edit();
    theirs->setValue(QStringLiteral("TEKST"), QStringLiteral("deres"));
    ASSERT_TRUE(theirs->post());
    try {
        mine->post();
        // FAIL() returns from the test, so a post that wrongly succeeds does not run on into the
        // checks below.
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Conflict);
        EXPECT_TRUE(e.message().contains(QStringLiteral("endret av en annen bruker")));
    }
    // The refused post keeps the table in Edit with the typed text, so the user can still copy or
    // retry it. It takes cancel and then refresh to see the other program's text.
    EXPECT_EQ(mine->state(), TableState::Edit);
    EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("mitt"));
    mine->cancel();
    mine->refresh();
    EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("deres"));

    // Deleted elsewhere: the edit fails the same way and nothing comes back.
    mine->edit();
    mine->setValue(QStringLiteral("TEKST"), QStringLiteral("igjen"));
    theirs->refresh();
    ASSERT_TRUE(theirs->remove());
    try {
        mine->post();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Deleted);
    }
    mine->cancel();
    mine->refresh();
    EXPECT_TRUE(mine->isEmpty());
}

TEST_P(SharedTest, DeletingARecordChangedElsewhereFails)
{
    mine->open();
    addOne(*mine, QStringLiteral("original"));
    theirs->open();
    theirs->first();
    // Reading a field after first() makes mine hold the record before the other program changes
    // it; the delete is then judged against that older copy.
    mine->first();
    (void)mine->field(QStringLiteral("TEKST")).asString();
    theirs->edit();
    theirs->setValue(QStringLiteral("TEKST"), QStringLiteral("deres"));
    theirs->post();
    EXPECT_THROW(mine->remove(), TableError);
    // The refused delete must leave the record stored, so the other program still counts one.
    theirs->refresh();
    EXPECT_EQ(theirs->recordCount(), 1);
}

// In a transaction an edit starts from the record as read in that transaction: one read before it began
// is read again, and a change another program makes after the read is caught when posting.
TEST_P(SharedTest, EditsInATransactionStartFromWhatItReadAndLoseNoChange)
{
    mine->open();
    for (const char* text : {"en", "to", "tre"})
        addOne(*mine, QString::fromLatin1(text));
    mine->first();
    (void)mine->field(QStringLiteral("TEKST")).asString(); // the view's records are now at hand
    theirs->open();
    theirs->first();
    theirs->edit();
    theirs->setValue(QStringLiteral("TEKST"), QStringLiteral("deres"));
    ASSERT_TRUE(theirs->post());
    {
        // A plain transaction, without Saves::Together: the conflict shows at the post itself, and
        // the save made before it can still be committed.
        Transaction batch(*mine);
        mine->first();
        mine->edit();
        // Mine had read "en" before the transaction. The edit shows "deres", so it was read again,
        // and the post succeeds without overwriting the other change unseen.
        EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("deres"));
        mine->setValue(QStringLiteral("TEKST"), QStringLiteral("deres og mitt"));
        ASSERT_TRUE(mine->post());
        if (GetParam() == tav::test::Backend::Postgres) {
            // The second record was read with the first; the other program changes it meanwhile.
            theirs->next();
            theirs->edit();
            theirs->setValue(QStringLiteral("TEKST"), QStringLiteral("deres igjen"));
            ASSERT_TRUE(theirs->post());
        }
        mine->next();
        mine->edit();
        mine->setValue(QStringLiteral("TEKST"), QStringLiteral("mitt"));
        if (GetParam() == tav::test::Backend::Postgres) {
            try {
                mine->post();
                FAIL();
            } catch (const TableError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::Conflict);
            }
            // The failed post left the table in Edit; the edit is dropped so that the transaction
            // can be committed without it.
            mine->cancel();
        } else {
            ASSERT_TRUE(mine->post());
        }
        // On Postgres this stores the first record's save alone, and the second keeps "deres
        // igjen". On the other backend both saves are stored.
        batch.commit();
    }
    mine->refresh();
    mine->first();
    EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("deres og mitt"));
    mine->next();
    EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), GetParam() == tav::test::Backend::Postgres
                                                                   ? QStringLiteral("deres igjen")
                                                                   : QStringLiteral("mitt"));
}

TEST_P(SharedTest, ExclusiveOpenLocksOthersOut)
{
    mine->setExclusive(true);
    mine->open();
    try {
        theirs->open();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Locked);
        EXPECT_EQ(e.message(), QStringLiteral("Tabellen «TIMER» er åpnet eksklusivt av en annen"));
    }
    // It uses the same session as mine, so the exclusive hold belongs to the one table and not to
    // the whole program.
    auto second = makeTable(tav::test::hoursDef()); // also a second table in the same program
    EXPECT_THROW(second->open(), TableError);
    mine->close();
    // The roles are now turned round: an ordinary open by another is enough to refuse an exclusive
    // one.
    theirs->open();
    mine->setExclusive(true);
    try {
        mine->open();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Locked);
        EXPECT_EQ(e.message(),
                  QStringLiteral("Tabellen «TIMER» er i bruk av en annen og kan ikke åpnes eksklusivt"));
    }
    EXPECT_FALSE(mine->isOpen());
    // With the exclusive wish withdrawn, the same table object opens beside theirs; the failed
    // open has left nothing in the way.
    mine->setExclusive(false);
    mine->open();
    EXPECT_TRUE(mine->isOpen());
}

TEST_P(SharedTest, IndexAddedWhileOthersWorkAndNewRowsSeenOnRefresh)
{
    mine->open();
    theirs->open();
    addOne(*theirs, QStringLiteral("b"));
    addOne(*theirs, QStringLiteral("a"));
    theirs->edit(); // the other program is in the middle of an edit
    mine->addIndex(QStringLiteral("TEKST"), {QStringLiteral("TEKST")});
    theirs->cancel();
    // Theirs was open before the index was made and still finds it, under a name in other letter
    // case.
    EXPECT_TRUE(theirs->hasIndex(QStringLiteral("tekst")));
    mine->refresh();
    mine->setIndexName(QStringLiteral("TEKST"));
    mine->first();
    EXPECT_EQ(mine->field(QStringLiteral("TEKST")).asString(), QStringLiteral("a"));
    EXPECT_EQ(mine->recordCount(), 2);
}

TEST_P(SharedTest, UniqueNumbersAreNotTakenTwice)
{
    mine->open();
    theirs->open();
    mine->setUniqueNumber(QStringLiteral("REG_NR"));
    theirs->setUniqueNumber(QStringLiteral("REG_NR"));
    // Both programs read the same next number before either posts.
    mine->append();
    // Both tables are given 1 here, as neither record is stored yet.
    mine->setValue(QStringLiteral("REG_NR"), mine->nextNumber(QStringLiteral("REG_NR")));
    theirs->append();
    theirs->setValue(QStringLiteral("REG_NR"), theirs->nextNumber(QStringLiteral("REG_NR")));
    // Theirs posts first and keeps 1. When mine posts, 1 is taken, so setUniqueNumber has it
    // stored as 2 instead of failing.
    ASSERT_TRUE(theirs->post());
    ASSERT_TRUE(mine->post());
    EXPECT_EQ(theirs->field(QStringLiteral("REG_NR")).asInteger(), 1);
    EXPECT_EQ(mine->field(QStringLiteral("REG_NR")).asInteger(), 2);
}

TAV_BACKEND_TESTS(SharedTest);

} // namespace
