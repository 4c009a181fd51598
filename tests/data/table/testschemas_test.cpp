#include "data/table/connection.h"
#include "data/table/session.h"
#include "support/testdatabase.h"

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
        if (noTestServer(Backend::Postgres))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        viewer = openTestSession(Backend::Postgres, dir.path(), own.make(u"tavviewer_"_s));
    }
    table::Connection& sql() { return viewer->connection(u"Tavlorinken"_s); }
    int schemasUnder(const QString& prefix)
    {
        return sql()
            .scalar(u"SELECT count(*) FROM pg_namespace WHERE starts_with(nspname, ?)"_s, {prefix})
            .toInt();
    }

    QTemporaryDir dir;
    TestSchemas own;
    std::unique_ptr<table::Session> viewer;
};

TEST_F(TestSchemasTest, DropsTheSchemasUnderItsPrefixAndNoNeighbours)
{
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
        session.reset();
        EXPECT_EQ(schemasUnder(prefix), 2); // the alias list and the alias
    }
    EXPECT_EQ(schemasUnder(prefix), 0);
    EXPECT_EQ(schemasUnder(neighbour), 1);
    sql().run(u"DROP SCHEMA %1"_s.arg(table::Connection::quote(neighbour)));
}

TEST_F(TestSchemasTest, RefusesAPrefixItDidNotHandOut)
{
    QString error;
    EXPECT_FALSE(dropTestSchemas(u"pg_"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(schemasUnder(u"pg_catalog"_s), 1);
}

} // namespace
