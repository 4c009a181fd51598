#include "backendfixture.h"

#include "data/table/connection.h"
#include "data/table/tableerror.h"
#include "data/table/transaction.h"

#include <QDateTime>

#include <map>
#include <optional>

using namespace tav::table;
using namespace Qt::StringLiterals;
using tav::test::BackendTest;

namespace {

const QString kNr = QStringLiteral("REG_NR");
const QString kTekst = QStringLiteral("TEKST");
const QString kTimer = QStringLiteral("TIMER");

// Saves collected in a transaction and sent together: what is stored, what the rules see, and what a
// record another program changed meanwhile does to the whole transaction.
class SavesTogetherTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_other = newSession();
        mine = makeTable(tav::test::hoursDef());
        mine->open();
        for (int nr = 1; nr <= 5; ++nr) {
            mine->append();
            mine->setValue(kNr, double(nr));
            mine->setValue(kTekst, QStringLiteral("lagret %1").arg(nr));
            mine->setValue(kTimer, double(nr));
            mine->post();
        }
        mine->setIndexFields({kNr});
        theirs = makeTable(tav::test::hoursDef(), m_other.get());
        theirs->open();
        theirs->setIndexFields({kNr});
    }
    void TearDown() override
    {
        theirs.reset();
        mine.reset();
        m_other.reset();
        BackendTest::TearDown();
    }

    // A stored value of record nr as the other program reads it now.
    QVariant stored(int nr, const QString& column)
    {
        Connection& conn = theirs->connection();
        return conn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(Connection::quote(column),
                                    conn.qualified(conn.storedTableName(theirs->tableName())),
                                    Connection::quote(kNr)),
                           {double(nr)});
    }
    QString storedText(int nr)
    {
        theirs->refresh();
        EXPECT_TRUE(theirs->findKey({double(nr)}));
        return theirs->field(kTekst).asString();
    }

    std::unique_ptr<Session> m_other;
    std::unique_ptr<Table> mine;
    std::unique_ptr<Table> theirs;
};

TEST_P(SavesTogetherTest, EachRecordGetsItsEventsValuesAndVersion)
{
    QStringList events;
    mine->beforePost = [&](Table& t) { events << QStringLiteral("før %1").arg(t.value(kNr).toInt()); };
    mine->afterPost = [&](Table& t) { events << QStringLiteral("etter %1").arg(t.value(kNr).toInt()); };
    const QDateTime when(QDate(2011, 3, 27), QTime(2, 30, 15, 120));
    {
        Transaction batch(*mine, Transaction::Saves::Together);
        mine->first();
        for (int nr = 1; nr <= 5; ++nr, mine->next()) {
            mine->edit();
            // Every kind of field, and values whose last bits tell a rounded copy.
            mine->setValue(kTekst, nr == 3 ? QString() : QStringLiteral("ny «%1» 'æ'").arg(nr));
            mine->setValue(kTimer, nr * 0.1 + 1e-17 * nr);
            mine->setValue(QStringLiteral("DATO"), nr == 4 ? QVariant() : QVariant(when.addDays(nr)));
            mine->setValue(QStringLiteral("AVLEST"), nr % 2 == 0);
            mine->setValue(QStringLiteral("TYPE"), -nr);
            mine->post();
        }
        // Record 2 saved a second time in the same batch counts on the version its first save gave.
        ASSERT_TRUE(mine->findKey({2.0}));
        mine->edit();
        mine->setValue(kTimer, 1e16);
        mine->post();
        // A statement in the transaction sees every save made before it.
        EXPECT_EQ(mine->storedMax(kTimer).toDouble(), 1e16);
        EXPECT_EQ(mine->storedCount(u"AVLEST=TRUE"_s), 2);
        batch.commit();
    }
    EXPECT_EQ(events,
              QStringList({u"før 1"_s, u"etter 1"_s, u"før 2"_s, u"etter 2"_s, u"før 3"_s, u"etter 3"_s,
                           u"før 4"_s, u"etter 4"_s, u"før 5"_s, u"etter 5"_s, u"før 2"_s, u"etter 2"_s}));
    theirs->refresh();
    for (int nr = 1; nr <= 5; ++nr) {
        SCOPED_TRACE(nr);
        ASSERT_TRUE(theirs->findKey({double(nr)}));
        EXPECT_EQ(theirs->field(kTekst).asString(),
                  nr == 3 ? QString() : QStringLiteral("ny «%1» 'æ'").arg(nr));
        EXPECT_EQ(theirs->field(kTimer).asFloat(), nr == 2 ? 1e16 : nr * 0.1 + 1e-17 * nr);
        EXPECT_EQ(theirs->field(QStringLiteral("DATO")).asDateTime(),
                  nr == 4 ? QDateTime() : when.addDays(nr));
        EXPECT_EQ(theirs->field(QStringLiteral("AVLEST")).asBoolean(), nr % 2 == 0);
        EXPECT_EQ(theirs->field(QStringLiteral("TYPE")).asInteger(), -nr);
        EXPECT_EQ(stored(nr, QStringLiteral("tav_versjon")).toInt(), nr == 2 ? 3 : 2);
    }
    // The table's own copies carry the versions stored: editing again needs no fresh read to succeed.
    ASSERT_TRUE(mine->findKey({4.0}));
    mine->edit();
    mine->setValue(kTekst, QStringLiteral("igjen"));
    EXPECT_TRUE(mine->post());
    EXPECT_EQ(storedText(4), QStringLiteral("igjen"));
}

// More saves than one statement takes go in several, every one stored once with its version counted on.
TEST_P(SavesTogetherTest, ALongRunOfSavesIsStoredWhole)
{
    constexpr int kRecords = 1050;
    {
        Transaction fill(*mine);
        for (int nr = 6; nr <= kRecords; ++nr) {
            mine->append();
            mine->setValue(kNr, double(nr));
            mine->post();
        }
        fill.commit();
    }
    mine->disableControls();
    {
        Transaction batch(*mine, Transaction::Saves::Together);
        // Read once in the transaction, so the edits read nothing more and the saves are held together.
        for (mine->first(); !mine->eof(); mine->next())
            mine->value(kNr);
        int saved = 0;
        for (mine->first(); !mine->eof(); mine->next(), ++saved) {
            mine->edit();
            mine->setValue(kTimer, mine->value(kNr).toDouble() / 10);
            mine->post();
        }
        EXPECT_EQ(saved, kRecords);
        batch.commit();
    }
    mine->enableControls();
    Connection& conn = theirs->connection();
    const QString from = conn.qualified(conn.storedTableName(theirs->tableName()));
    EXPECT_EQ(
        conn.scalar(
                u"SELECT COUNT(*) FROM %1 WHERE \"tav_versjon\" = 2 AND \"TIMER\" = \"REG_NR\" / 10"_s.arg(
                    from))
            .toInt(),
        kRecords);
}

// Another program changes or deletes record 3 after this one read it for its edit: the whole transaction
// fails with the message of a record changed elsewhere, and none of its saves is stored.
TEST_P(SavesTogetherTest, ARecordChangedElsewhereFailsTheWholeTransaction)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "changed");
        auto third = makeTable(tav::test::hoursDef());
        third->open();
        third->setIndexFields({kNr});
        ASSERT_TRUE(third->findKey({3.0}));
        third->edit(); // read before the other program's change
        third->setValue(kTekst, QStringLiteral("min 3"));
        ASSERT_TRUE(theirs->findKey({3.0}));
        if (deleted) {
            theirs->remove();
        } else {
            theirs->edit();
            theirs->setValue(kTekst, QStringLiteral("deres 3"));
            theirs->post();
        }
        std::map<int, int> versions;
        for (int nr : {1, 2, 5})
            versions[nr] = stored(nr, u"tav_versjon"_s).toInt();
        std::optional<TableError> failure;
        try {
            Transaction batch(*mine, Transaction::Saves::Together);
            mine->first();
            for (int nr = 1; nr <= 2; ++nr, mine->next()) {
                mine->edit();
                mine->setValue(kTekst, QStringLiteral("min %1").arg(nr));
                mine->post();
            }
            third->post();
            ASSERT_TRUE(mine->findKey({5.0}));
            mine->edit();
            mine->setValue(kTekst, QStringLiteral("min 5"));
            mine->post();
            batch.commit();
        } catch (const TableError& e) {
            failure = e;
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind(), deleted ? ErrorKind::Deleted : ErrorKind::Conflict);
        EXPECT_TRUE(failure->message().contains(deleted ? QStringLiteral("slettet av en annen bruker")
                                                        : QStringLiteral("endret av en annen bruker")))
            << failure->message().toStdString();
        for (int nr : {1, 2, 5}) {
            EXPECT_EQ(storedText(nr), QStringLiteral("lagret %1").arg(nr)) << nr;
            EXPECT_EQ(stored(nr, u"tav_versjon"_s).toInt(), versions[nr]) << nr;
        }
        if (!deleted) {
            EXPECT_EQ(storedText(3), QStringLiteral("deres 3"));
        }
        // The failed transaction leaves nothing behind: the next one saves normally.
        third->cancel();
        mine->refresh();
        {
            Transaction batch(*mine, Transaction::Saves::Together);
            ASSERT_TRUE(mine->findKey({1.0}));
            mine->edit();
            mine->setValue(kTimer, 7.0);
            mine->post();
            batch.commit();
        }
        EXPECT_EQ(stored(1, kTimer).toDouble(), 7.0);
        EXPECT_EQ(stored(1, u"tav_versjon"_s).toInt(), versions[1] + 1);
    }
}

TAV_BACKEND_TESTS(SavesTogetherTest);

} // namespace
