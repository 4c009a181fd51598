#include "data/catalogue/tablecatalogue.h"
#include "data/table/connection.h"
#include "data/table/table.h"
#include "support/testdatabase.h"
#include "support/testhome.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace tav;
using namespace Qt::StringLiterals;
using tav::test::Backend;

namespace {

constexpr int kRounds = 20;
constexpr qint64 kNumbersPerRound = 1000000;

// Programs killed with SIGKILL in the middle of saving hours: every record a program reported saved is
// stored whole, and the database is sound afterwards.
class CrashTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        if (test::noTestServer(GetParam()))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        m_root = home.file(u"db"_s);
        m_prefix = test::newSchemaPrefix(u"tavcrash_"_s);
    }

    // Runs one writer, kills it `lifetime` milliseconds after its start or, with afterFirstSave, after
    // it reported its first record, and returns the numbers it reported saved.
    QList<qint64> killedWriter(qint64 first, int lifetime, bool afterFirstSave)
    {
        QProcess writer;
        writer.start(QStringLiteral(TAV_HOURS_WRITER),
                     {GetParam() == Backend::Postgres ? u"postgres"_s : u"sqlite"_s, m_root, m_prefix,
                      QString::number(first)});
        EXPECT_TRUE(writer.waitForStarted(10000));
        QByteArray output;
        if (afterFirstSave) {
            // A loaded machine may take seconds to start the program; the kill must still land amid saves.
            QDeadlineTimer deadline(60000);
            while (!output.contains('\n') && !deadline.hasExpired() && writer.state() == QProcess::Running) {
                writer.waitForReadyRead(100);
                output += writer.readAllStandardOutput();
            }
            EXPECT_TRUE(output.contains('\n')) << writer.readAllStandardError().toStdString();
        }
        EXPECT_FALSE(writer.waitForFinished(lifetime)) << writer.readAllStandardError().toStdString();
        writer.kill(); // SIGKILL
        writer.waitForFinished(10000);
        output += writer.readAllStandardOutput();
        QList<qint64> saved;
        // A line cut off by the kill was never reported whole, so only complete lines count.
        const QList<QByteArray> lines = output.split('\n');
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            EXPECT_TRUE(line.startsWith("lagret ")) << line.toStdString();
            saved << line.mid(7).toLongLong();
        }
        return saved;
    }

    // The database's own check of its files and indexes.
    void expectSoundDatabase(table::Connection& conn, const QString& storedTable)
    {
        if (GetParam() == Backend::Sqlite) {
            EXPECT_EQ(conn.scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
            return;
        }
        // Test programs of other builds share the server: one at a time installs the extension.
        conn.begin();
        conn.run(u"SELECT pg_advisory_xact_lock(hashtext('tav amcheck'))"_s);
        conn.run(u"CREATE EXTENSION IF NOT EXISTS amcheck"_s);
        conn.commit();
        int checked = 0;
        // Every index holds exactly the table's rows.
        conn.run(u"SELECT bt_index_check(i.indexrelid, true) FROM pg_index i WHERE i.indrelid = "
                 "to_regclass(?)"_s,
                 {conn.qualified(storedTable)}, [&](const QSqlQuery&) { ++checked; });
        EXPECT_GT(checked, 1);
    }

    test::TestHome home;
    QString m_root;
    QString m_prefix;
};

TEST_P(CrashTest, RecordsReportedSavedSurviveKillsAndTheDatabaseStaysSound)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    QList<qint64> reported;
    for (int round = 1; round <= kRounds; ++round) {
        // Every fourth kill lands at a random moment from the start, also while the program connects and
        // opens its tables; the others at a random moment amid the saves.
        const bool fromStart = round % 4 == 1;
        const QList<qint64> saved =
            killedWriter(round * kNumbersPerRound,
                         int(fromStart ? random.bounded(20, 600) : random.bounded(0, 400)), !fromStart);
        reported << saved;
        if (::testing::Test::HasFailure())
            return;
    }
    ASSERT_FALSE(reported.isEmpty());

    auto session = test::openTestSession(GetParam(), m_root, m_prefix);
    table::Connection& conn = session->connection(u"Tavlorinken"_s);
    const QString stored = conn.storedTableName(u"TIMER"_s);
    ASSERT_FALSE(stored.isEmpty());
    QHash<QString, int> copies;
    QHash<QString, double> hours;
    conn.run(u"SELECT %1, %2 FROM %3"_s.arg(table::Connection::quote(u"TEKST"_s),
                                            table::Connection::quote(u"TIMER"_s), conn.qualified(stored)),
             {}, [&](const QSqlQuery& q) {
                 const QString text = q.value(0).toString();
                 copies[text] += 1;
                 hours[text] = q.value(1).toDouble();
             });
    int lost = 0;
    int wrong = 0;
    for (qint64 n : reported) {
        const QString text = u"krasj-%1"_s.arg(n);
        lost += copies.value(text) == 0;
        wrong += copies.value(text) > 1 || (copies.contains(text) && hours.value(text) != 7.5);
    }
    EXPECT_EQ(lost, 0) << "of " << reported.size() << " reported saved";
    EXPECT_EQ(wrong, 0);
    expectSoundDatabase(conn, stored);

    // Numbering and indexes carry on after the kills.
    table::Table t;
    t.setSession(session.get());
    t.setDatabaseName(u"Tavlorinken"_s);
    t.setDefinition(catalogue::tableSpec(u"TIMER"_s)->def);
    ASSERT_NO_THROW(t.open());
    ASSERT_TRUE(t.append());
    t.setValue(u"TEKST"_s, u"etter"_s);
    EXPECT_NO_THROW(t.post());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, CrashTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         tav::test::backendName);
