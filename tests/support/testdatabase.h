#pragma once

#include "data/table/session.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace tav::test {

// The two back ends a data test runs on: SQLite in a throwaway folder, and PostgreSQL in schemas of
// its own on the server named by TAV_TEST_PG.
enum class Backend { Sqlite, Postgres };

inline void PrintTo(Backend b, std::ostream* os)
{
    *os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

// Points a QPSQL connection at the server named by TAV_TEST_PG.
void useTestServer(QSqlDatabase& db);

// True when the PostgreSQL half has no server to run on (the caller skips); with TAV_TEST_PG set, an
// unreachable server is a failure, not a skip.
bool noTestServer(Backend backend);

// A fresh schema prefix, so parallel test programs never share tables on the server. The schemas made
// under it are dropped when the test program ends, unless a TestSchemas dropped them before. The prefix
// names this process and its start, and the first call clears what programs that ended left behind
// (dropStaleTestSchemas).
QString newSchemaPrefix(const QString& stem);

// Drops the schemas of prefixes a test program of this machine and user made, whose program no longer
// runs and that no running program was handed in its arguments: what a crashed test left. Names made
// any other way are never touched. False, with the reason, when the server did not.
bool dropStaleTestSchemas(QString* error = nullptr);

// Drops every schema on the server named by TAV_TEST_PG whose name starts with a prefix this program
// got from newSchemaPrefix; other prefixes are refused. False, with the reason, when the server did not.
bool dropTestSchemas(const QString& schemaPrefix, QString* error = nullptr);

// Drops the schemas of every prefix handed out and not yet dropped; the test main calls it at the end.
// Child programs that were handed a prefix leave it to the parent.
bool dropRemainingTestSchemas(QString* error = nullptr);

// The prefixes of one test: made through it, dropped with their schemas when it goes (a failure of the
// test when the server refuses). Declare it before the sessions on them, so they close first.
class TestSchemas
{
public:
    TestSchemas() = default;
    ~TestSchemas();
    TestSchemas(const TestSchemas&) = delete;
    TestSchemas& operator=(const TestSchemas&) = delete;

    QString make(const QString& stem);

private:
    QStringList m_prefixes;
};

// A connected session with the alias "Tavlorinken" on `root` + "/ff2"; every call with the same root and
// prefix reaches the same database, as another PC would.
std::unique_ptr<table::Session> openTestSession(Backend backend, const QString& root,
                                                const QString& schemaPrefix);

} // namespace tav::test
