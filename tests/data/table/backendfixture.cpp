/*
 * Sets up and tears down the databases a table test runs on, and builds the sessions, tables and
 * definitions it works with. SetUp creates the temporary folder and, for PostgreSQL, the schema
 * prefix before it calls newSession, which reads both. Tables from makeTable open the alias that
 * SetUp adds, so they depend on SetUp having finished.
 */
#include "backendfixture.h"

namespace tav::test {

using namespace tav::table;

void BackendTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    if (GetParam() == Backend::Postgres) {
        // The skip returns from SetUp at once, so m_session stays null for the rest of the test's
        // life.
        if (qEnvironmentVariableIsEmpty("TAV_TEST_PG"))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        m_prefix = m_schemas.make(QStringLiteral("tavtable_"));
    }
    m_session = newSession();
    ASSERT_NO_THROW(m_session->connect());
    m_session->addAlias(QStringLiteral("Tavlorinken"), m_dir->filePath(QStringLiteral("data")));
}

std::unique_ptr<Session> BackendTest::newSession()
{
    auto s = std::make_unique<Session>();
    if (GetParam() == Backend::Postgres) {
        s->setProtocol(Protocol::TcpIp);
        s->setServer(qEnvironmentVariable("TAV_TEST_PG"));
        s->setSchemaPrefix(m_prefix);
    } else {
        s->setAliasFolder(m_dir->path());
    }
    return s;
}

std::unique_ptr<Table> BackendTest::makeTable(const TableDef& def, Session* session)
{
    auto t = std::make_unique<Table>();
    // The table gets a plain pointer; whoever holds the session must keep it alive while the table
    // uses it.
    t->setSession(session ? session : m_session.get());
    t->setDatabaseName(QStringLiteral("Tavlorinken"));
    t->setDefinition(def);
    return t;
}

void BackendTest::TearDown()
{
    // GoogleTest runs TearDown after a skipped or failed SetUp too, when there may be no session.
    if (m_session)
        m_session->disconnect();
    m_session.reset();
}

FieldDef fieldDef(const QString& name, FieldType type, int size)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}

TableDef hoursDef()
{
    TableDef def;
    def.name = QStringLiteral("TIMER");
    // The returned pointer is used within the same statement, before another push_back can move
    // the fields.
    auto add = [&](const QString& name, FieldType type, int size = 0) {
        FieldDef f;
        f.name = name;
        f.type = type;
        f.size = size;
        def.fields.push_back(f);
        return &def.fields.back();
    };
    // The order counts: CsvExportTest reaches TIMER by position, as fields[3].
    add(QStringLiteral("DATO"), FieldType::DateTime)->label = QStringLiteral("dato");
    add(QStringLiteral("INITIALER"), FieldType::Text, 4);
    add(QStringLiteral("TEKST"), FieldType::Text, 40);
    add(QStringLiteral("TIMER"), FieldType::Float);
    add(QStringLiteral("PROSJEKTNR"), FieldType::Float);
    add(QStringLiteral("SYSTEMNR"), FieldType::Float);
    add(QStringLiteral("TYPE"), FieldType::Int16);
    add(QStringLiteral("AVLEST"), FieldType::Boolean);
    add(QStringLiteral("REG_NR"), FieldType::Float);
    def.indexes.push_back(IndexDef{QStringLiteral("DATO"), {QStringLiteral("DATO")}, 0});
    def.indexes.push_back(
        IndexDef{QStringLiteral("PROSJEKT"), {QStringLiteral("PROSJEKTNR"), QStringLiteral("SYSTEMNR")}, 0});
    return def;
}

} // namespace tav::test
