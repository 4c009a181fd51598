#pragma once

#include "core/appstate.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/settings.h"
#include "data/table/session.h"
#include "support/globalstate.h"
#include "support/progressrecorder.h"
#include "support/scriptedprompter.h"
#include "support/testdatabase.h"
#include "support/testhome.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace Qt::StringLiterals;

namespace tav::test {

// A fresh home, settings store and log per test, and sessions on one throwaway database: a SQLite folder,
// or a schema prefix of its own on the PostgreSQL test server named by TAV_TEST_PG.
class DataTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        resetGlobalState();
        Log::instance().configure(true, home.file(u"tavlorinken.log"_s));
        settings().setUserName(u"TESTER"_s);
        setOpeningAllTables(false);
        if (noTestServer(GetParam()))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        m_prefix = schemas.make(u"tavtest_"_s);
        session = newSession();
    }
    void TearDown() override { resetGlobalState(); }

    // A session as another PC would have it: same database, own connection.
    std::unique_ptr<table::Session> newSession()
    {
        return openTestSession(GetParam(), home.file(u"db"_s), m_prefix);
    }

    static QStringList logLines()
    {
        QFile f(Log::instance().filePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (QString& l : lines)
            l = l.mid(20); // after "dd.MM.yyyy HH:mm:ss "
        return lines;
    }

    // Every group of the catalogue opened at start.
    static void openEveryGroup()
    {
        for (const char* group : {"Personal", "Utstyr", "Timer", "Dokument", "Varer", "Firma", "Regnskap",
                                  "Reise", "Prosjekt", "Salg"})
            settings().writeInt(u"Database_"_s + QLatin1StringView(group) + u"_Åpnes"_s, 1);
    }

    TestSchemas schemas; // dropped after the sessions below are gone
    TestHome home;
    ScriptedPrompter script;
    std::unique_ptr<table::Session> session;

private:
    QString m_prefix;
};

} // namespace tav::test
