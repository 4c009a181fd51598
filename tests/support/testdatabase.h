#pragma once

#include "data/table/session.h"

#include <QString>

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

// True when the PostgreSQL half has no server to run on (the caller skips); with TAV_TEST_PG set, an
// unreachable server is a failure, not a skip.
bool noTestServer(Backend backend);

// A fresh schema prefix, so parallel test programs never share tables on the server.
QString newSchemaPrefix(const QString& stem);

// A connected session with the alias "Tavlorinken" on `root` + "/ff2"; every call with the same root and
// prefix reaches the same database, as another PC would.
std::unique_ptr<table::Session> openTestSession(Backend backend, const QString& root,
                                                const QString& schemaPrefix);

} // namespace tav::test
