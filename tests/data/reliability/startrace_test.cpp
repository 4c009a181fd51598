#include "data/catalogue/tablecatalogue.h"
#include "data/table/connection.h"
#include "support/testdatabase.h"
#include "support/testhome.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tav;
using namespace Qt::StringLiterals;
using tav::test::Backend;

namespace {

// PCs starting the program at the same moment on one database: every one of them must open.
class StartRaceTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        if (test::noTestServer(GetParam()))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
    }

    // A fresh database for each round of programs.
    void freshDatabase()
    {
        m_root = home.file(u"db%1"_s.arg(++m_rounds));
        m_prefix = test::newSchemaPrefix(u"tavrace_"_s);
    }

    // The catalogue's first table as the openers define it.
    static table::TableDef firstTable(bool updated)
    {
        table::TableDef def = catalogue::allTableSpecs().front().def;
        if (updated) {
            table::FieldDef added;
            added.name = u"OPPDATERT"_s;
            added.size = 30;
            def.fields.push_back(added);
        }
        return def;
    }

    // Starts `count` openers and lets them all go at once, while this program is in the middle of
    // creating the first table (or adding its field), so they meet at the same table; each must open
    // every table.
    void startTogether(int count, bool updated)
    {
        std::vector<std::unique_ptr<QProcess>> programs;
        QStringList args{GetParam() == Backend::Postgres ? u"postgres"_s : u"sqlite"_s, m_root, m_prefix};
        if (updated)
            args << u"oppdatert"_s;
        for (int i = 0; i < count; ++i) {
            programs.push_back(std::make_unique<QProcess>());
            programs.back()->start(QStringLiteral(TAV_CATALOGUE_OPENER), args);
        }
        for (auto& p : programs)
            ASSERT_TRUE(p->waitForStarted(10000));
        {
            auto session = test::openTestSession(GetParam(), m_root, m_prefix);
            table::Connection& conn = session->connection(u"Tavlorinken"_s);
            conn.changeSchema([&] {
                conn.ensureTable(firstTable(updated));
                for (auto& p : programs) {
                    p->write("\n");
                    p->waitForBytesWritten(5000); // no event loop runs while this program holds the lock
                    p->closeWriteChannel();
                }
                QThread::msleep(1000);
            });
        }
        for (int i = 0; i < count; ++i) {
            QProcess& p = *programs.at(size_t(i));
            ASSERT_TRUE(p.waitForFinished(120000)) << "program " << i << " did not end";
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "program " << i;
            EXPECT_EQ(p.exitCode(), 0)
                << "program " << i << " of " << count << ": " << p.readAllStandardError().toStdString();
        }
    }

    // Every table is stored with the added field and its index once the openers are done.
    void expectAddedFieldEverywhere()
    {
        auto session = test::openTestSession(GetParam(), m_root, m_prefix);
        table::Connection& conn = session->connection(u"Tavlorinken"_s);
        for (const auto& spec : catalogue::allTableSpecs()) {
            SCOPED_TRACE(spec.def.name.toStdString());
            const QString stored = conn.storedTableName(spec.def.name);
            ASSERT_FALSE(stored.isEmpty());
            int added = 0;
            for (const table::StoredColumn& c : conn.columns(stored))
                added += c.name.compare(u"OPPDATERT"_s, Qt::CaseInsensitive) == 0;
            EXPECT_EQ(added, 1);
            int indexed = 0;
            for (const table::StoredIndex& index : conn.indexes(stored))
                indexed += index.name == u"OPPDATERT"_s;
            EXPECT_EQ(indexed, 1);
        }
    }

    test::TestHome home;
    QString m_root;
    QString m_prefix;
    int m_rounds = 0;
};

TEST_P(StartRaceTest, ProgramsStartingTogetherOnAFreshDatabaseAllOpen)
{
    for (int count : {2, 10}) {
        SCOPED_TRACE(count);
        freshDatabase();
        startTogether(count, false);
    }
}

TEST_P(StartRaceTest, ProgramsStartingTogetherAfterAnUpdateAddedAFieldAllOpen)
{
    for (int count : {2, 10}) {
        SCOPED_TRACE(count);
        freshDatabase();
        startTogether(1, false);
        startTogether(count, true);
        expectAddedFieldEverywhere();
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, StartRaceTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         tav::test::backendName);
