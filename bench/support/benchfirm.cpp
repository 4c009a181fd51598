#include "support/benchfirm.h"

#include "core/settings.h"
#include "data/tableoperations.h"

#include <QDir>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace tav::bench {

BenchFirm::BenchFirm()
{
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + u"/share"_s).toUtf8());
    settings().reset();
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);

    const QString root = m_home.filePath(u"db"_s);
    QDir().mkpath(root + u"/ff2"_s);
    m_session.setAliasFolder(root);
    m_postgres = !qEnvironmentVariableIsEmpty("TAV_TEST_PG");
    if (m_postgres) {
        m_session.setProtocol(table::Protocol::TcpIp);
        m_session.setServer(qEnvironmentVariable("TAV_TEST_PG"));
        m_session.setSchemaPrefix(u"tavbench_"_s + QUuid::createUuid().toString(QUuid::Id128).left(10));
    } else {
        m_session.setProtocol(table::Protocol::SingleUser);
    }
    m_session.connect();
    m_session.addAlias(u"Tavlorinken"_s, root + u"/ff2"_s);
    m_data = std::make_unique<TDataFiler>(m_session);
}

// The tables close before the session they run on.
BenchFirm::~BenchFirm()
{
    m_data.reset();
}

bool BenchFirm::open(std::initializer_list<table::Table*> tables)
{
    for (table::Table* t : tables)
        if (!tableops::openTable(*t))
            return false;
    return true;
}

} // namespace tav::bench
