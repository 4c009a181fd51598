/*
 * Gives a benchmark run a firm of its own and takes it down afterwards. Both constructors point
 * home and settings at the temporary folder, then build the table object on a session. On
 * destruction the tables close first, and a throwaway firm on PostgreSQL has its schemas dropped
 * through the still living session, unless it is to be kept.
 */
#include "support/benchfirm.h"

#include "core/settings.h"
#include "data/table/connection.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

#include <QDir>
#include <QSqlQuery>
#include <QUuid>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace tav::bench {

namespace {
const QString kAlias = u"Tavlorinken"_s;
}

BenchFirm::BenchFirm() : m_throwaway(true)
{
    prepareHome();
    auto session = std::make_unique<table::Session>();
    const QString root = m_home.filePath(u"db"_s);
    QDir().mkpath(root + u"/ff2"_s);
    session->setAliasFolder(root);
    if (!qEnvironmentVariableIsEmpty("TAV_TEST_PG")) {
        session->setProtocol(table::Protocol::TcpIp);
        session->setServer(qEnvironmentVariable("TAV_TEST_PG"));
        // Ten hex digits of a fresh UUID keep runs that share a server apart, and dropSchemas()
        // finds this run's schemas by the same prefix.
        session->setSchemaPrefix(u"tavbench_"_s + QUuid::createUuid().toString(QUuid::Id128).left(10));
    } else {
        session->setProtocol(table::Protocol::SingleUser);
    }
    session->connect();
    session->addAlias(kAlias, root + u"/ff2"_s);
    startIn(std::move(session));
}

BenchFirm::BenchFirm(std::unique_ptr<table::Session> kept)
{
    prepareHome();
    startIn(std::move(kept));
}

void BenchFirm::prepareHome()
{
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + u"/share"_s).toUtf8());
    settings().reset();
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
}

void BenchFirm::startIn(std::unique_ptr<table::Session> session)
{
    m_session = std::move(session);
    m_data = std::make_unique<TDataFiler>(*m_session);
}

// The tables close before the session they run on.
BenchFirm::~BenchFirm()
{
    // Left to the member order, m_data would go only after this body, when dropSchemas() had
    // already run beneath it.
    m_data.reset();
    if (!m_throwaway)
        return;
    if (qEnvironmentVariableIsSet("TAV_BENCH_KEEP")) {
        m_home.setAutoRemove(false);
        std::fprintf(stderr, "firm kept in %s%s%s\n", qPrintable(m_home.path()),
                     postgres() ? " and in the schemas starting with " : "",
                     postgres() ? qPrintable(m_session->schemaPrefix()) : "");
        return;
    }
    if (postgres())
        dropSchemas();
}

// The shared server keeps nothing of a finished run.
void BenchFirm::dropSchemas()
{
    // This runs in the destructor, where an escaping exception would end the program, so a
    // TableError is only printed.
    try {
        table::Connection& conn = m_session->connection(kAlias);
        QStringList schemas;
        // starts_with takes the underscore in the prefix literally, where LIKE would match any
        // character there.
        conn.run(u"SELECT nspname FROM pg_namespace WHERE starts_with(nspname, ?)"_s,
                 {m_session->schemaPrefix()}, [&](const QSqlQuery& q) { schemas << q.value(0).toString(); });
        for (const QString& schema : std::as_const(schemas))
            conn.run(u"DROP SCHEMA IF EXISTS %1 CASCADE"_s.arg(table::Connection::quote(schema)));
    } catch (const table::TableError& e) {
        std::fprintf(stderr, "schemas starting with %s not dropped: %s\n",
                     qPrintable(m_session->schemaPrefix()), qPrintable(e.detail()));
    }
}

bool BenchFirm::open(std::initializer_list<table::Table*> tables)
{
    // Stops at the first failure, leaving the tables before it open; an empty list gives true.
    for (table::Table* t : tables)
        if (!tableops::openTable(*t))
            return false;
    return true;
}

} // namespace tav::bench
