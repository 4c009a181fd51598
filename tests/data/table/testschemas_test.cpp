/*
 * Checks against a PostgreSQL server that test schemas go when the object owning their prefix is
 * destroyed, and that a sweep removes those of ended programs while sparing the rest. The fixture
 * keeps a viewer session on a prefix of its own; the tests make schemas through it or through a
 * second session, let the cleanup run, and count what is left in pg_namespace. The test of how a
 * prefix names its owner needs no server.
 */
#include "data/table/connection.h"
#include "data/table/session.h"
#include "support/schemaowner.h"
#include "support/testdatabase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace tav;
using namespace tav::test;

namespace {

// A session on its own prefix that outlives the schemas under test, to look at the server with.
class TestSchemasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here leaves the viewer null, which is harmless because gtest does not run the
        // test body after a skip in SetUp.
        if (noTestServer(Backend::Postgres))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        viewer = openTestSession(Backend::Postgres, dir.path(), own.make(u"tavviewer_"_s));
    }
    table::Connection& sql() { return viewer->connection(u"Tavlorinken"_s); }
    int schemasUnder(const QString& prefix)
    {
        // starts_with takes "_" literally, where LIKE would not. A whole schema name also works as
        // the prefix and then counts that schema.
        return sql()
            .scalar(u"SELECT count(*) FROM pg_namespace WHERE starts_with(nspname, ?)"_s, {prefix})
            .toInt();
    }

    // Members are destroyed in reverse order: the viewer's session ends first, then own drops its
    // schemas, and the folder goes last.
    QTemporaryDir dir;
    TestSchemas own;
    std::unique_ptr<table::Session> viewer;
};

TEST_F(TestSchemasTest, DropsTheSchemasUnderItsPrefixAndNoNeighbours)
{
    // Declared outside the block because both names are counted after the owner is gone.
    QString prefix;
    // The prefix with its "_" taken literally only: a LIKE pattern would match this one as well.
    QString neighbour;
    {
        TestSchemas schemas;
        prefix = schemas.make(u"tavdrop_"_s);
        neighbour = QString(prefix).replace(u'_', u'x') + u"tav"_s;
        sql().run(u"CREATE SCHEMA %1"_s.arg(table::Connection::quote(neighbour)));
        QTemporaryDir other;
        auto session = openTestSession(Backend::Postgres, other.path(), prefix);
        session->connection(u"Tavlorinken"_s).ensureSchema();
        // With the session ended and both schemas still there, the zero below can only come from
        // the destructor of schemas.
        session.reset();
        EXPECT_EQ(schemasUnder(prefix), 2); // the alias list and the alias
    }
    EXPECT_EQ(schemasUnder(prefix), 0);
    EXPECT_EQ(schemasUnder(neighbour), 1);
    // The neighbour lies under no handed-out prefix, so it is dropped by hand; the EXPECT checks
    // above let this run even when they fail.
    sql().run(u"DROP SCHEMA %1"_s.arg(table::Connection::quote(neighbour)));
}

TEST_F(TestSchemasTest, RefusesAPrefixItDidNotHandOut)
{
    QString error;
    EXPECT_FALSE(dropTestSchemas(u"pg_"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(schemasUnder(u"pg_catalog"_s), 1);
}

TEST(SchemaOwnerTest, APrefixNamesItsOwnerAndStartsNoOtherPrefix)
{
    const SchemaOwner owner{u"0a1b2c"_s, 4194303, 123456789012};
    const QString first = ownedPrefix(u"TavTest_"_s, owner, 1);
    EXPECT_TRUE(first.startsWith(u"tavtest_"_s)) << "schema names are lower case";
    const std::optional<OwnedPrefix> read = ownedPrefixOf(first + u"tavlorinken"_s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->prefix, first);
    EXPECT_EQ(read->owner, owner);
    // If the prefix of number 1 started that of number 10, dropping the first would take the
    // schemas of the other along.
    EXPECT_FALSE(ownedPrefix(u"tavtest_"_s, owner, 10).startsWith(first));
    for (const QString& other : {u"tavtest_0a1b2c3d4etav"_s, QString(first).replace(u'_', u'x') + u"tav"_s,
                                 u"firma_"_s + machineMark(owner.machine) + u"tav"_s})
        EXPECT_FALSE(ownedPrefixOf(other)) << other.toStdString();
    EXPECT_TRUE(thisProcess() && isRunning(*thisProcess()));
}

TEST_F(TestSchemasTest, DropsWhatEndedProgramsLeftAndNothingElse)
{
    const std::optional<SchemaOwner> me = thisProcess();
    ASSERT_TRUE(me);
    SchemaOwner reused = *me; // this pid, another start: the pid was used again
    ++reused.started;
    SchemaOwner vanished = *me;
    vanished.pid = 4194305; // above any pid the kernel hands out
    SchemaOwner elsewhere = vanished;
    // Copied from vanished, so its pid is dead here too and only the machine mark can save its
    // schemas. The mark is chosen to differ from this machine's.
    elsewhere.machine = me->machine == u"000000"_s ? u"000001"_s : u"000000"_s;
    // A program still running, with a prefix of an ended program in its arguments (the shell keeps them:
    // a script whose last command is the sleep may be replaced by it).
    const QString handed = ownedPrefix(u"tavhanded_"_s, vanished, 1);
    QProcess child;
    // The argument after the command string becomes $0 of the shell, so the prefix stands in its
    // command line without being run.
    child.start(u"sh"_s, {u"-c"_s, u"sleep 60; exit 0"_s, handed});
    ASSERT_TRUE(child.waitForStarted(10000));
    const std::optional<SchemaOwner> running = processOwner(child.processId());
    ASSERT_TRUE(running);
    // Dropped are the schemas of a reused pid and of a pid that cannot exist. Kept are those of a
    // live process, those named in a live process's arguments, those from another machine, even
    // with this machine's mark further on, and a name with the mark but no owner.
    const struct
    {
        QString schema;
        bool dropped;
    } cases[] = {
        {ownedPrefix(u"tavstale_"_s, reused, 1) + u"tav"_s, true},
        {ownedPrefix(u"tavstale_"_s, vanished, 2) + u"tavlorinken"_s, true},
        {handed + u"tav"_s, false},
        {ownedPrefix(u"tavrunning_"_s, *running, 1) + u"tav"_s, false},
        {ownedPrefix(u"tavstale_"_s, elsewhere, 3) + u"tav"_s, false},
        {ownedPrefix(u"tavstale_"_s, elsewhere, 4) + machineMark(me->machine) + u"tav"_s, false},
        {own.make(u"tavlive_"_s) + u"tav"_s, false},
        {u"tavfirma_"_s + machineMark(me->machine) + u"tav"_s, false},
    };
    // Cleans up on every way out of the test, a failed ASSERT included. IF EXISTS is needed
    // because the sweep has already dropped some of the schemas.
    const struct DropLeftovers
    {
        table::Connection& server;
        const decltype(cases)& made;
        ~DropLeftovers()
        {
            for (const auto& c : made)
                server.run(u"DROP SCHEMA IF EXISTS %1"_s.arg(table::Connection::quote(c.schema)));
        }
    } leftovers{sql(), cases};
    for (const auto& c : cases)
        sql().run(u"CREATE SCHEMA %1"_s.arg(table::Connection::quote(c.schema)));

    QString error;
    EXPECT_TRUE(dropStaleTestSchemas(&error)) << error.toStdString();
    for (const auto& c : cases)
        EXPECT_EQ(schemasUnder(c.schema), c.dropped ? 0 : 1) << c.schema.toStdString();
    // Ended only after the counts, since the running child is what protects two of the schemas.
    child.kill();
    child.waitForFinished(10000);
}

} // namespace
