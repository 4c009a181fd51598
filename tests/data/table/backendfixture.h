#pragma once

#include "data/table/session.h"
#include "data/table/table.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tav::test {

// Runs a table test on each back end: SQLite in a throwaway folder, and PostgreSQL in schemas of its own
// on the server named by TAV_TEST_PG (skipped when unset, failed when set and unreachable).
class BackendTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A further session on the same databases, as a second program would have.
    std::unique_ptr<table::Session> newSession();
    table::Session& session() { return *m_session; }
    // A table of the alias "Tavlorinken" in the given session (the first one by default).
    std::unique_ptr<table::Table> makeTable(const table::TableDef& def, table::Session* session = nullptr);

private:
    TestSchemas m_schemas; // dropped after the session below is gone
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_prefix;
    std::unique_ptr<table::Session> m_session;
};

#define TAV_BACKEND_TESTS(Suite)                                                                             \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                                \
                             ::testing::Values(tav::test::Backend::Sqlite, tav::test::Backend::Postgres),    \
                             tav::test::backendName)

table::FieldDef fieldDef(const QString& name, table::FieldType type, int size = 0);

// A small hours table with the kinds of field the program uses.
table::TableDef hoursDef();

} // namespace tav::test
