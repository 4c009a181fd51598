#include "testdatabase.h"

#include <QDir>
#include <QUuid>

namespace tav::test {

bool noTestServer(Backend backend)
{
    return backend == Backend::Postgres && qEnvironmentVariableIsEmpty("TAV_TEST_PG");
}

QString newSchemaPrefix(const QString& stem)
{
    return stem + QUuid::createUuid().toString(QUuid::Id128).left(10);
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
