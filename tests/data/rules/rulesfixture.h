#pragma once

#include "core/appstate.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/lastentry.h"
#include "data/rules/timecalc.h"
#include "data/table/session.h"
#include "data/tableoperations.h"
#include "support/globalstate.h"
#include "support/progressrecorder.h"
#include "support/scriptedprompter.h"
#include "support/testdatabase.h"
#include "support/testhome.h"

#include <QDir>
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

inline QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// A data module on a throwaway database (a SQLite folder, or schemas of its own on the PostgreSQL
// server named by TAV_TEST_PG) with the work tables open, an empty last-entry memory, deletes that do
// not ask, and the working day of the examples: a 30-minute pause at 11:30 and the day ending 15:30.
class RulesTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        resetGlobalState();
        Log::instance().configure(true, home.file(u"tavlorinken.log"_s));
        settings().setUserName(u"TESTER"_s);
        settings().writeString(u"Bekreft_Slett"_s, u"Nei"_s);
        setOpeningAllTables(false);
        if (noTestServer(GetParam()))
            GTEST_SKIP() << "TAV_TEST_PG is not set";
        schemaPrefix = schemas.make(u"tavrules_"_s);
        session = openTestSession(GetParam(), home.file(u"db"_s), schemaPrefix);

        rules::resetLastEntry();
        rules::WorkTimeSettings& work = rules::workTimeSettings();
        work = rules::WorkTimeSettings();
        work.pauseStart[0] = u"11:30"_s;
        work.pauseMinutes[0] = 30;
        work.dayEnd = u"15:30"_s;

        dm = std::make_unique<TDataFiler>(*session);
        for (table::Table* t :
             {&dm->TidTable, &dm->KmTable, &dm->DokumentTable, &dm->FirmaTable, &dm->ProsjektTable,
              &dm->SystemTable, &dm->VareTable, &dm->PosteringTable, &dm->ReiseTable, &dm->UtleggTable,
              &dm->OrdreTable, &dm->Utstyrtable, &dm->JobbTable})
            ASSERT_TRUE(tableops::openTable(*t)) << t->tableName().toStdString();
    }
    void TearDown() override
    {
        dm.reset();
        session.reset();
        rules::resetLastEntry();
        resetGlobalState();
    }

    // Inserts a record through the table's own rules, lets `fill` set its fields, and posts it.
    template <class Fill> void add(table::Table& t, Fill fill)
    {
        ASSERT_TRUE(t.append());
        fill(t);
        ASSERT_TRUE(t.post());
    }

    TestSchemas schemas; // dropped after the sessions below are gone
    TestHome home;
    ScriptedPrompter script;
    QString schemaPrefix; // a second session with it reaches the same database, as another PC would
    std::unique_ptr<table::Session> session;
    std::unique_ptr<TDataFiler> dm;
};

#define TAV_RULES_BACKENDS(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                                \
                             ::testing::Values(tav::test::Backend::Sqlite, tav::test::Backend::Postgres),    \
                             tav::test::backendName)

} // namespace tav::test
