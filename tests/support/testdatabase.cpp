#include "testdatabase.h"

#include "data/table/connection.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <mutex>
#include <set>

namespace tav::test {

namespace {

// The prefixes this program handed out whose schemas are still on the server.
std::mutex g_prefixMutex;
std::set<QString> g_livePrefixes;

bool isLivePrefix(const QString& prefix)
{
    const std::lock_guard lock(g_prefixMutex);
    return g_livePrefixes.count(prefix) > 0;
}

// Drops the schemas under `prefix` over a connection of its own, so no session of the test is needed.
bool dropSchemasOnServer(const QString& prefix, QString* error)
{
    const QString name = QStringLiteral("tav-test-schema-cleaner");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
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
        QString failure;
        if (db.open()) {
            QSqlQuery q(db);
            // A killed child's connection may still hold a lock for a moment; wait, but not forever.
            q.exec(QStringLiteral("SET client_min_messages TO warning"));
            q.exec(QStringLiteral("SET lock_timeout TO '30s'"));
            QStringList schemas;
            q.prepare(QStringLiteral("SELECT nspname FROM pg_namespace WHERE starts_with(nspname, ?)"));
            q.addBindValue(prefix);
            if (q.exec()) {
                while (q.next())
                    schemas << q.value(0).toString();
                ok = true;
            } else {
                failure = q.lastError().text();
            }
            for (const QString& schema : schemas) {
                if (!q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                                .arg(table::Connection::quote(schema)))) {
                    ok = false;
                    failure = q.lastError().text();
                }
            }
        } else {
            failure = db.lastError().text();
        }
        db.close();
        if (error && !ok)
            *error = failure;
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

bool noTestServer(Backend backend)
{
    return backend == Backend::Postgres && qEnvironmentVariableIsEmpty("TAV_TEST_PG");
}

QString newSchemaPrefix(const QString& stem)
{
    // Sessions fold the prefix to lower case; the record must match the schema names they make.
    const QString prefix = (stem + QUuid::createUuid().toString(QUuid::Id128).left(10)).toLower();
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
