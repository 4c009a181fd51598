#pragma once

#include "core/appstate.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/lastentry.h"
#include "data/table/session.h"
#include "data/tableoperations.h"
#include "support/globalstate.h"
#include "support/scriptedprompter.h"
#include "support/testdatabase.h"
#include "support/testhome.h"

#include <QDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace Qt::StringLiterals;

namespace tav::test {

inline QDateTime todayAtMidnight()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// Data modules on a throwaway database: a SQLite folder, or schemas of their own on the PostgreSQL
// server named by TAV_TEST_PG. A second module (`second()`) is another PC on the same database. Deletes
// do not ask, and the tables the test names are open.
class TradeTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        resetGlobalState();
        Log::instance().configure(true, home.file(u"tavlorinken.log"_s));
        settings().setUserName(u"tester"_s);
        settings().writeString(u"Bekreft_Slett"_s, u"Nei"_s);
        setOpeningAllTables(false);
        rules::resetLastEntry();
        if (noTestServer(GetParam()))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        m_prefix = schemas.make(u"tavtrade_"_s);
        m_session = connect();
        dm = std::make_unique<TDataFiler>(*m_session);
    }
    void TearDown() override
    {
        m_other.reset();
        m_otherSession.reset();
        dm.reset();
        m_session.reset();
        rules::resetLastEntry();
        resetGlobalState();
    }

    std::unique_ptr<table::Session> connect()
    {
        return openTestSession(GetParam(), home.file(u"db"_s), m_prefix);
    }

    void open(TDataFiler& module, std::initializer_list<table::Table TDataFiler::*> tables)
    {
        for (auto member : tables)
            ASSERT_TRUE(tableops::openTable(module.*member)) << (module.*member).tableName().toStdString();
    }
    void open(std::initializer_list<table::Table TDataFiler::*> tables) { open(*dm, tables); }

    // The same database seen from another PC.
    TDataFiler& second()
    {
        if (!m_other) {
            m_otherSession = connect();
            m_other = std::make_unique<TDataFiler>(*m_otherSession);
        }
        return *m_other;
    }

    // Inserts a record through the table's own rules, lets `fill` set its fields, and posts it.
    template <class Fill> void add(table::Table& t, Fill fill)
    {
        ASSERT_TRUE(t.append());
        fill(t);
        ASSERT_TRUE(t.post());
    }

    TestSchemas schemas; // dropped after the modules and sessions below are gone
    TestHome home;
    ScriptedPrompter script;
    std::unique_ptr<TDataFiler> dm;

private:
    QString m_prefix;
    std::unique_ptr<table::Session> m_session;
    std::unique_ptr<table::Session> m_otherSession;
    std::unique_ptr<TDataFiler> m_other;
};

#define TAV_TRADE_STORES(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite,                                                                  \
                             ::testing::Values(tav::test::Backend::Sqlite, tav::test::Backend::Postgres),    \
                             tav::test::backendName)

} // namespace tav::test
