#include "backendfixture.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>

namespace tav::test {

using namespace tav::table;

namespace {
std::atomic<int> g_counter{0};
}

void BackendTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    if (GetParam() == Backend::Postgres) {
        if (qEnvironmentVariableIsEmpty("TAV_TEST_PG"))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        m_prefix = QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++g_counter);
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
    t->setSession(session ? session : m_session.get());
    t->setDatabaseName(QStringLiteral("Tavlorinken"));
    t->setDefinition(def);
    return t;
}

void BackendTest::TearDown()
{
    if (m_session)
        m_session->disconnect();
    m_session.reset();
    if (GetParam() == Backend::Postgres && !m_prefix.isEmpty()) {
        // Drop this test's schemas so the server stays clean for the next run.
        {
            const QString name = QStringLiteral("tav-table-cleaner");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                const QString info = qEnvironmentVariable("TAV_TEST_PG");
                for (const QString& part : info.split(u' ', Qt::SkipEmptyParts)) {
                    const QString key = part.section(u'=', 0, 0);
                    const QString value = part.section(u'=', 1);
                    if (key == u"host")
                        db.setHostName(value);
                    else if (key == u"port")
                        db.setPort(value.toInt());
                    else if (key == u"user")
                        db.setUserName(value);
                    else if (key == u"dbname")
                        db.setDatabaseName(value);
                }
                if (db.open()) {
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("SET client_min_messages TO warning"));
                    QStringList schemas;
                    q.exec(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE '%1%%'")
                               .arg(m_prefix));
                    while (q.next())
                        schemas << q.value(0).toString();
                    for (const QString& s : schemas)
                        q.exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(s));
                }
            }
            QSqlDatabase::removeDatabase(name);
        }
    }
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
    auto add = [&](const QString& name, FieldType type, int size = 0) {
        FieldDef f;
        f.name = name;
        f.type = type;
        f.size = size;
        def.fields.push_back(f);
        return &def.fields.back();
    };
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
