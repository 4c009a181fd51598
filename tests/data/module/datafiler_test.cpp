/*
 * Exercises TDataFiler as the program uses it: opening and closing the whole set of tables,
 * opening single tables on demand, the idle timer, the table keys and the defaults of a new
 * employee. Settings are written before the step that reads them, and results are read from table
 * state, the log, the recorded progress and the scripted prompter. Each test builds its own module
 * on the session from the fixture.
 */
#include "data/datafiler.h"
#include "data/module/datafixture.h"
#include "data/tableoperations.h"

#include <QSignalSpy>

using namespace tav;
using tav::test::Backend;
using tav::test::DataTest;

class DataFilerTest : public DataTest
{
};

TEST_P(DataFilerTest, GroupSwitchedOffStaysClosedAndOpensOnDemand)
{
    openEveryGroup();
    // Has to follow openEveryGroup(), which sets the same key to 1.
    settings().writeInt(u"Database_Timer_Åpnes"_s, 0);
    test::RecordingProgress progress;
    TDataFiler module(*session);
    module.openAllTables();

    EXPECT_FALSE(module.TidTable.isOpen());
    EXPECT_TRUE(module.ProsjektTable.isOpen());
    // Net_Alias and the group key are empty: the table lives in "Tavlorinken".
    EXPECT_EQ(module.TidTable.databaseName(), u"Tavlorinken"_s);
    EXPECT_TRUE(script.asked().isEmpty());

    EXPECT_FALSE(progress.events.contains(u"label:TIMER"_s));
    EXPECT_EQ(progress.events.first(), u"begin:database: Tavlorinken, bruker: TESTER|Åpner datafiler....."_s);
    // The bar reaches 100, shows its final label and goes back to 0 before the progress ends.
    EXPECT_EQ(progress.events.mid(progress.events.size() - 4),
              (QStringList{u"value:100"_s, u"label:Ferdig."_s, u"value:0"_s, u"end"_s}));
    const int personal = int(progress.events.indexOf(u"label:Ansatt"_s));
    // indexOf() gives -1 for a missing label, and mid() below would then read from the start of
    // the list.
    ASSERT_GE(personal, 0);
    EXPECT_EQ(progress.events.mid(personal + 1, 2), (QStringList{u"value:4"_s, u"value:8"_s}));

    // A window that needs the hours opens them on first use.
    EXPECT_FALSE(tableops::filterTable(module.TidTable, u"TIMER>0"_s)); // opened, but empty
    EXPECT_TRUE(module.TidTable.isOpen());
    EXPECT_TRUE(logLines().contains(u"DB: Tavlorinken:TIMER åpnes av TESTER"_s));
}

TEST_P(DataFilerTest, OpenAllLogsMissingDatabasesWithoutWindowsAndClosesInOrder)
{
    openEveryGroup();
    // Sends the travel group to a database that does not exist, so its tables fail while the
    // others open.
    settings().writeString(u"Database_Reise_Mappe"_s, u"Finnes"_s);
    TDataFiler module(*session);
    module.openAllTables();
    EXPECT_TRUE(script.asked().isEmpty());
    EXPECT_FALSE(module.KmTable.isOpen());
    // The flag decides how a failure is reported: only logged while all tables are opened, shown
    // in a window otherwise. It must be down again afterwards, or the later failure in this test
    // would stay silent.
    EXPECT_FALSE(tav::openingAllTables());
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.contains(u"FEIL UNDER ÅPNING AV TABELL! DB: Finnes:KM"_s));
    EXPECT_TRUE(lines.contains(u"DB: Datafiler åpnes av TESTER"_s));

    // Later, outside open all, the same failure shows the error window: no such database is 4101.
    script.ok();
    EXPECT_FALSE(tableops::openTable(module.KmTable));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().last().details.value(u"code"_s).toInt(), 4101);

    // Removes the lines from opening, so that only the closing order is read below.
    Log::instance().clear();
    module.closeAllTables();
    QStringList closed;
    for (const QString& line : logLines()) {
        // The table name is what follows the second colon, up to the first space: "DB:
        // Tavlorinken:KABEL lukkes av TESTER" gives "KABEL".
        if (line.endsWith(u" lukkes av TESTER"_s))
            closed << line.section(u':', 2).section(u' ', 0, 0);
    }
    EXPECT_EQ(closed.first(), u"ov99"_s);
    EXPECT_EQ(closed.last(), u"iv99"_s);
    EXPECT_EQ(closed.size(), 28); // the three travel tables never opened
    for (table::Table* t : module.tables())
        EXPECT_FALSE(t->isOpen());
}

// Only the admin password unlocks the staff table, also when its group is opened on demand.
TEST_P(DataFilerTest, StaffTableOpensReadOnlyOnDemandAndAfterAnUnlock)
{
    TDataFiler module(*session);
    EXPECT_TRUE(tableops::openTable(module.PersonTable));
    EXPECT_TRUE(module.PersonTable.isReadOnly());
    // The table is already open read-only, so asking for read-write mode has to change the mode of
    // an open table.
    EXPECT_TRUE(tableops::openTableInMode(module.PersonTable, tableops::ReadWriteMode));
    EXPECT_FALSE(module.PersonTable.isReadOnly());
    // Opening all tables also closes a table whose group is switched off. The unlock ends with
    // that, and the next open is read-only again.
    module.openAllTables(); // the Personal group is not opened at start here
    EXPECT_FALSE(module.PersonTable.isOpen());
    EXPECT_TRUE(tableops::openTable(module.PersonTable));
    EXPECT_TRUE(module.PersonTable.isReadOnly());
}

TEST_P(DataFilerTest, NothingOpensWhileTheProgramIsClosing)
{
    openEveryGroup();
    TDataFiler module(*session);
    // The flag is global state, so it is lowered again before the test ends.
    appState().closing = true;
    module.openAllTables();
    EXPECT_FALSE(tableops::openTable(module.TidTable));
    appState().closing = false;
    for (table::Table* t : module.tables())
        EXPECT_FALSE(t->isOpen());
}

TEST_P(DataFilerTest, AutomaticCloseWaitsForAnUnsavedRecord)
{
    openEveryGroup();
    settings().writeInt(u"DataBase_AutoLukk"_s, 1);
    // The setting is in seconds and the timer in milliseconds, so 1 becomes 1000.
    settings().writeInt(u"DataBase_AutoTimerSekund"_s, 1);
    TDataFiler module(*session);
    module.openAllTables();
    ASSERT_TRUE(module.autoCloseTimer().isActive());
    EXPECT_EQ(module.autoCloseTimer().interval(), 1000);

    ASSERT_TRUE(tableops::insertRecord(module.ProsjektTable));
    module.ProsjektTable.setValue(u"PROSNAVN"_s, u"Skrevet, ikke lagret"_s);
    QSignalSpy fired(&module.autoCloseTimer(), &QTimer::timeout);
    QSignalSpy closed(&module, &TDataFiler::tablesClosedForIdle);
    // Waiting for a real timeout shows that the timer fired and the close was held back, not that
    // the timer was too slow.
    ASSERT_TRUE(fired.wait(5000));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(module.ProsjektTable.isOpen());
    EXPECT_EQ(module.ProsjektTable.state(), table::TableState::Insert);
    EXPECT_EQ(module.ProsjektTable.value(u"PROSNAVN"_s).toString(), u"Skrevet, ikke lagret"_s);

    // Once the record is saved nothing holds the close back, and a later timeout closes all the
    // tables.
    ASSERT_TRUE(tableops::saveRecord(module.ProsjektTable));
    ASSERT_TRUE(closed.wait(5000));
    for (table::Table* t : module.tables())
        EXPECT_FALSE(t->isOpen());
    EXPECT_TRUE(tableops::firstRecord(module.ProsjektTable)); // the next window opens it again
    EXPECT_EQ(module.ProsjektTable.value(u"PROSNAVN"_s).toString(), u"Skrevet, ikke lagret"_s);
}

TEST_P(DataFilerTest, TableKeysActAndReArmTheTimer)
{
    settings().writeInt(u"DataBase_AutoLukk"_s, 1);
    settings().writeInt(u"DataBase_AutoTimerSekund"_s, 600);
    int informed = 0;
    int printed = 0;
    // These hooks are global and hold references to the local counters, so they are cleared at the
    // end of the test.
    tableops::tableWindows().showInformation = [&](table::Table&) { ++informed; };
    tableops::tableWindows().print = [&](table::Table&) { ++printed; };
    TDataFiler module(*session);
    table::Table& t = module.KabelTable;
    EXPECT_FALSE(module.autoCloseTimer().isActive());

    // F11 toggles: it opens the closed table here and closes it further down. The key also starts
    // the timer, with 600 seconds as 600000 milliseconds.
    EXPECT_TRUE(module.tableKey(Qt::Key_F11, Qt::NoModifier, t));
    EXPECT_TRUE(t.isOpen());
    EXPECT_TRUE(module.autoCloseTimer().isActive());
    EXPECT_EQ(module.autoCloseTimer().interval(), 600000);
    EXPECT_TRUE(module.tableKey(Qt::Key_F4, Qt::NoModifier, t));
    EXPECT_EQ(t.state(), table::TableState::Insert);
    // Ctrl+Pause cancels the insert, so the record saved with F3 below is the only one in the
    // table.
    EXPECT_TRUE(module.tableKey(Qt::Key_Pause, Qt::ControlModifier, t));
    EXPECT_EQ(t.state(), table::TableState::Browse);
    EXPECT_TRUE(module.tableKey(Qt::Key_F4, Qt::NoModifier, t));
    t.setValue(u"SKAPNR"_s, u"+A1"_s);
    EXPECT_TRUE(module.tableKey(Qt::Key_F3, Qt::NoModifier, t));
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_TRUE(module.tableKey(Qt::Key_F2, Qt::NoModifier, t));
    EXPECT_EQ(t.state(), table::TableState::Edit);
    EXPECT_TRUE(module.tableKey(Qt::Key_Cancel, Qt::NoModifier, t));
    EXPECT_TRUE(module.tableKey(Qt::Key_F1, Qt::ShiftModifier, t));
    EXPECT_TRUE(module.tableKey(Qt::Key_P, Qt::ControlModifier, t));
    EXPECT_EQ(informed, 1);
    EXPECT_EQ(printed, 1);
    // False means the key was not handled. F2 counts only without Ctrl.
    EXPECT_FALSE(module.tableKey(Qt::Key_F5, Qt::NoModifier, t));
    EXPECT_FALSE(module.tableKey(Qt::Key_F2, Qt::ControlModifier, t));
    EXPECT_TRUE(module.tableKey(Qt::Key_F11, Qt::NoModifier, t));
    EXPECT_FALSE(t.isOpen());

    settings().writeInt(u"DataBase_AutoLukk"_s, 0);
    // A key the module does not handle still makes it read the setting again, which stops the
    // timer.
    EXPECT_FALSE(module.tableKey(Qt::Key_A, Qt::NoModifier, t));
    EXPECT_FALSE(module.autoCloseTimer().isActive());
    tableops::tableWindows().showInformation = {};
    tableops::tableWindows().print = {};
}

TEST_P(DataFilerTest, NewEmployeeGetsItsDefaults)
{
    TDataFiler module(*session);
    // A plain open would leave the staff table read-only and the insert refused.
    ASSERT_TRUE(tableops::openTableInMode(module.PersonTable, tableops::ReadWriteMode));
    ASSERT_TRUE(tableops::insertRecord(module.PersonTable));
    EXPECT_EQ(module.PersonTable.field(u"GRADERING"_s).asInteger(), 1);
    // The default must be a real false and not just an empty field.
    EXPECT_FALSE(module.PersonTable.value(u"FASTLONNET"_s).isNull());
    EXPECT_FALSE(module.PersonTable.field(u"FASTLONNET"_s).asBoolean());
    EXPECT_FALSE(module.PersonTable.field(u"FASTANSATT"_s).asBoolean());
    EXPECT_FALSE(module.PersonTable.field(u"STYREMEDLE"_s).asBoolean());
}

INSTANTIATE_TEST_SUITE_P(Backends, DataFilerTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         tav::test::backendName);
