#include "testdatabase.h"

#include "data/table/connection.h"
#include "schemaowner.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>

namespace tav::test {

namespace {

// The advisory lock key of the stale-schema cleaner ("tavstale" in ASCII).
constexpr qint64 kStaleCleanerLock = 0x74617673'74616c65;

// The prefixes this program handed out whose schemas are still on the server.
std::mutex g_prefixMutex;
std::set<QString> g_livePrefixes;

bool isLivePrefix(const QString& prefix)
{
    const std::lock_guard lock(g_prefixMutex);
    return g_livePrefixes.count(prefix) > 0;
}

// A connection of its own to the server named by TAV_TEST_PG, so no session of a test is needed.
class ServerConnection
{
public:
    explicit ServerConnection(const QString& name) : m_name(name)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        useTestServer(m_db);
    }
    ~ServerConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    bool open(QString* error)
    {
        if (m_db.open()) {
            QSqlQuery q(m_db);
            // A killed child's connection may still hold a lock for a moment; wait, but not forever.
            q.exec(QStringLiteral("SET client_min_messages TO warning"));
            q.exec(QStringLiteral("SET lock_timeout TO '30s'"));
            return true;
        }
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

bool failWith(QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

// The schemas whose names start with `prefix` (taken literally: no pattern, so "_" is no wildcard).
bool dropSchemasUnder(QSqlDatabase& db, const QString& prefix, QString* error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT nspname FROM pg_namespace WHERE starts_with(nspname, ?)"));
    q.addBindValue(prefix);
    if (!q.exec())
        return failWith(q, error);
    QStringList schemas;
    while (q.next())
        schemas << q.value(0).toString();
    bool ok = true;
    for (const QString& schema : schemas) {
        if (!q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(table::Connection::quote(schema))))
            ok = failWith(q, error);
    }
    return ok;
}

bool dropSchemasOnServer(const QString& prefix, QString* error)
{
    ServerConnection server(QStringLiteral("tav-test-schema-cleaner"));
    return server.open(error) && dropSchemasUnder(server.db(), prefix, error);
}

// Clears what crashed runs left, once per program, before its first prefix; a failure only warns, as the
// program's own schemas do not depend on it.
void dropStaleSchemasOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QString error;
        if (!qEnvironmentVariableIsEmpty("TAV_TEST_PG") && !dropStaleTestSchemas(&error))
            std::fprintf(stderr, "Schemas of ended test programs not dropped: %s\n", qPrintable(error));
    });
}

} // namespace

void useTestServer(QSqlDatabase& db)
{
    for (const QString& part : qEnvironmentVariable("TAV_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
        const QString key = part.section(u'=', 0, 0);
        const QString value = part.section(u'=', 1);
        if (key == u"host")
            db.setHostName(value);
        else if (key == u"port")
            db.setPort(value.toInt());
        else if (key == u"user")
            db.setUserName(value);
        else if (key == u"password")
            db.setPassword(value);
        else if (key == u"dbname")
            db.setDatabaseName(value);
    }
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
}

bool noTestServer(Backend backend)
{
    return backend == Backend::Postgres && qEnvironmentVariableIsEmpty("TAV_TEST_PG");
}

QString newSchemaPrefix(const QString& stem)
{
    dropStaleSchemasOnce();
    static const std::optional<SchemaOwner> me = thisProcess();
    static std::atomic<int> serial = 0;
    // Sessions fold the prefix to lower case; the record must match the schema names they make. Without
    // an owner the prefix is only unique, and a crash leaves its schemas for good.
    const QString prefix = me ? ownedPrefix(stem, *me, ++serial)
                              : (stem + QUuid::createUuid().toString(QUuid::Id128).left(10)).toLower();
    const std::lock_guard lock(g_prefixMutex);
    g_livePrefixes.insert(prefix);
    return prefix;
}

bool dropTestSchemas(const QString& schemaPrefix, QString* error)
{
    const QString prefix = schemaPrefix.toLower();
    if (!isLivePrefix(prefix)) {
        if (error)
            *error = QStringLiteral("not a prefix of this program: \"%1\"").arg(schemaPrefix);
        return false;
    }
    if (qEnvironmentVariableIsEmpty("TAV_TEST_PG") || dropSchemasOnServer(prefix, error)) {
        const std::lock_guard lock(g_prefixMutex);
        g_livePrefixes.erase(prefix);
        return true;
    }
    return false;
}

bool dropStaleTestSchemas(QString* error)
{
    const std::optional<SchemaOwner> me = thisProcess();
    if (!me)
        return true; // no owner can be told from another here
    ServerConnection server(QStringLiteral("tav-test-stale-schemas"));
    if (!server.open(error))
        return false;
    QSqlQuery q(server.db());
    // One cleaner at a time, so two programs never drop the same schema at once; the server frees the
    // lock with the connection.
    if (!q.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kStaleCleanerLock)))
        return failWith(q, error);
    q.prepare(QStringLiteral("SELECT nspname FROM pg_namespace WHERE strpos(nspname, ?) > 0"));
    q.addBindValue(machineMark(me->machine));
    if (!q.exec())
        return failWith(q, error);
    std::set<QString> stale;
    while (q.next()) {
        const std::optional<OwnedPrefix> owned = ownedPrefixOf(q.value(0).toString());
        if (owned && owned->owner.machine == me->machine && !isLivePrefix(owned->prefix) &&
            !isRunning(owned->owner))
            stale.insert(owned->prefix);
    }
    bool ok = true;
    for (const QString& prefix : stale) {
        if (!isHandedToARunningProcess(prefix))
            ok = dropSchemasUnder(server.db(), prefix, error) && ok;
    }
    return ok;
}

bool dropRemainingTestSchemas(QString* error)
{
    std::set<QString> prefixes;
    {
        const std::lock_guard lock(g_prefixMutex);
        prefixes = g_livePrefixes;
    }
    bool ok = true;
    for (const QString& prefix : prefixes)
        ok = dropTestSchemas(prefix, error) && ok;
    return ok;
}

TestSchemas::~TestSchemas()
{
    for (const QString& prefix : m_prefixes) {
        QString error;
        if (!dropTestSchemas(prefix, &error))
            ADD_FAILURE() << "schemas under " << prefix.toStdString()
                          << " not dropped: " << error.toStdString();
    }
}

QString TestSchemas::make(const QString& stem)
{
    m_prefixes << newSchemaPrefix(stem);
    return m_prefixes.back();
}

std::unique_ptr<table::Session> openTestSession(Backend backend, const QString& root,
                                                const QString& schemaPrefix)
{
    auto session = std::make_unique<table::Session>();
    QDir().mkpath(root + QStringLiteral("/ff2"));
    session->setAliasFolder(root);
    if (backend == Backend::Sqlite) {
        session->setProtocol(table::Protocol::SingleUser);
    } else {
        session->setProtocol(table::Protocol::TcpIp);
        session->setServer(qEnvironmentVariable("TAV_TEST_PG"));
        session->setSchemaPrefix(schemaPrefix);
    }
    session->connect(); // throws when the server cannot be reached: the test fails
    session->addAlias(QStringLiteral("Tavlorinken"), root + QStringLiteral("/ff2"));
    return session;
}

} // namespace tav::test
