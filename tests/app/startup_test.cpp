/*
 * Takes the program through its start, use and shutdown inside the test process. A test writes an
 * INI file, starts a Startup with command-line arguments, looks at dialogs, windows, tables and
 * settings, and ends with shutDown(). Dialogs are answered by a runner that notes their names,
 * prompts by answers queued in the script beforehand, and exit codes land in a list through a
 * hook. Where a second start matters, the first Startup lives in its own block, so that it is gone
 * before the next one opens the same files.
 */
#include "support/startupfixture.h"

#include "support/progressrecorder.h"

#include "app/startup.h"
#include "data/datafiler.h"
#include "data/table/session.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "equipment/utstyrvindu.h"
#include "login/aliasdialog.h"
#include "login/brukerform.h"
#include "projects/prosjektform.h"
#include "settings/oppsettdialog.h"
#include "widgets/windowopeners.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTcpServer>
#include <QToolButton>

using namespace tav;
using tav::test::ProgressRecorder;
using tav::test::StartupTest;

class StartupSequenceTest : public StartupTest
{
protected:
    StartupSequenceTest()
    {
        // Stands in for showing a dialog: it notes the name, fills in fields, calls the button's
        // handler and returns the result, so no test waits for a user. It reads the members below
        // on each call, and a test can change the answers along the way.
        setDialogRunner([this](QDialog& dialog) {
            dialogs << dialog.objectName();
            if (auto* settingsDialog = qobject_cast<TOppsettDialog*>(&dialog)) {
                if (fillSettings) {
                    settingsDialog->findChild<QLineEdit*>(QStringLiteral("Arbeid_ArbeidstidStart"))
                        ->setText(QStringLiteral("07:00"));
                    settingsDialog->findChild<QLineEdit*>(QStringLiteral("Arbeid_PauseTid1"))
                        ->setText(QStringLiteral("11:30"));
                    // Overwrites the 07:00 set above. The day becomes 07:30 to 15:30 with 30
                    // minutes' pause from 11:30, which is 7.5 working hours.
                    if (fillDay) {
                        settingsDialog->findChild<QLineEdit*>(QStringLiteral("Arbeid_ArbeidstidStart"))
                            ->setText(QStringLiteral("07:30"));
                        settingsDialog->findChild<QLineEdit*>(QStringLiteral("Arbeid_ArbeidstidSlutt"))
                            ->setText(QStringLiteral("15:30"));
                        settingsDialog->findChild<QSpinBox*>(QStringLiteral("Arbeid_PauseLengd1"))
                            ->setValue(30);
                    }
                    settingsDialog->OkKnappClick();
                } else {
                    settingsDialog->reject();
                }
            } else if (auto* login = qobject_cast<TBrukerform*>(&dialog)) {
                login->AvbrytKnappClick();
            } else if (auto* alias = qobject_cast<TAliasdialog*>(&dialog)) {
                aliasesShown = alias->aliasList()->count();
                alias->aliasList()->setCurrentText(chosenAlias);
                // An empty choice stands for the cancel button.
                if (chosenAlias.isEmpty())
                    alias->AvbrytKnappClick();
                else
                    alias->EndreValgtKnappClick();
            } else {
                // Any other dialog is noted and closed at once, so code that opens one goes on
                // directly.
                dialog.reject();
            }
            // Read last, after the handler above has settled it.
            return dialog.result();
        });
    }

    // The demo firm offer is taken as made, so only its own tests see the question.
    void writeIni(const QByteArray& standard, bool demoOffered = true)
    {
        // The caller's lines come last and so belong to [STANDARD]. Logging is on because the
        // closing test reads the order of events from the log file.
        writeFile(work() + QStringLiteral("/KVADRELO.INI"),
                  "[STANDARD]\nLogToFile=1\nVerboseLogging=1\nDatabase_Prosjekt_Åpnes=1\n" +
                      (demoOffered ? QByteArray("Demofirma_Tilbudt=1\n") : QByteArray()) + standard);
    }
    bool start(Startup& s, const QStringList& args)
    {
        // Set before the start, since a failed connection asks for the exit while start() is still
        // running.
        s.setExitHook([this](int code) { exitCodes << code; });
        return s.start(parseCommandLine(args), QStringLiteral("/opt/tav/bin/tavlorinken"));
    }
    // Returns nothing because the ASSERT macros require it. A failed one leaves only this helper,
    // and the calling test goes on.
    static void addProject(table::Table& t, int number, const QString& name)
    {
        ASSERT_TRUE(t.append());
        t.setValue(QStringLiteral("PROSJEKTNR"), number);
        t.setValue(QStringLiteral("NAVN"), name);
        ASSERT_TRUE(t.post());
    }
    static int openTables(TDataFiler& data)
    {
        int open = 0;
        for (const table::Table* t : data.tables())
            open += t->isOpen() ? 1 : 0;
        return open;
    }

    ProgressRecorder progress;
    QStringList dialogs;
    bool fillSettings = true;
    bool fillDay = false; // the whole working day, not only its start and first pause
    QString chosenAlias;
    int aliasesShown = 0;
    QList<int> exitCodes;
};

TEST_F(StartupSequenceTest, AutologonFirstOpensTheMainWindowOnTheNewestProject)
{
    // Without Arbeid_PauseTid1 the start counts as the first one and brings up the settings
    // dialog. Most tests below write that key to get past it.
    writeIni("");
    {
        Startup s;
        ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
        // A first start: the settings dialog comes before anything else.
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("TOppsettDialog")});
        TProsjektForm* main = s.mainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->windowTitle(), QStringLiteral("Prosjekt"));
        EXPECT_TRUE(appState().mainWindowShown);
        EXPECT_EQ(main->yearButton()->text(), appState().workingYear);
        table::Table& projects = s.dataFiler()->ProsjektTable;
        ASSERT_TRUE(projects.isOpen());
        EXPECT_EQ(projects.indexName(), QStringLiteral("PROSJEKTNR"));
        EXPECT_FALSE(s.dataFiler()->TidTable.isOpen()); // its group is not opened at start
        // The highest number is neither the first nor the last one added, so the second start
        // finds 9 only if it goes by project number.
        addProject(projects, 5, QStringLiteral("fem"));
        addProject(projects, 9, QStringLiteral("ni"));
        addProject(projects, 2, QStringLiteral("to"));
        EXPECT_EQ(s.shutDown(), 0);
    }
    // The runner only appends, so the dialog of the first start must be cleared away.
    dialogs.clear();
    Startup s;
    ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
    EXPECT_TRUE(dialogs.isEmpty()); // the pause time is stored now
    EXPECT_EQ(s.dataFiler()->ProsjektTable.value(QStringLiteral("PROSJEKTNR")).toInt(), 9);
    EXPECT_EQ(s.shutDown(), 0);
    EXPECT_TRUE(exitCodes.isEmpty());
}

TEST_F(StartupSequenceTest, AutologonSecondStillAsksAndACancelledLoginOpensNoTable)
{
    writeIni("Arbeid_PauseTid1=11:30\n");
    Startup s;
    // The switch counts only as the first argument. Behind --debug it is passed over and the login
    // dialog appears, which the runner cancels.
    EXPECT_FALSE(start(s, {QStringLiteral("--debug"), QStringLiteral("-autologon")}));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("TBrukerform")});
    EXPECT_TRUE(s.terminated());
    EXPECT_TRUE(appState().closing);
    EXPECT_FALSE(appState().mainWindowShown);
    // The main window object exists although the login was cancelled; it has just not been shown.
    EXPECT_FALSE(s.mainWindow()->isVisible());
    EXPECT_EQ(openTables(*s.dataFiler()), 0);
    EXPECT_FALSE(s.session()->isConnected());
    EXPECT_EQ(s.shutDown(), 0);
    EXPECT_TRUE(exitCodes.isEmpty());
}

TEST_F(StartupSequenceTest, AnUnreachableServerEndsTheRunWith4098)
{
    // Finds a port where nobody answers: the system hands out a free one, and closing the probe
    // leaves it without a listener.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QByteArray port = QByteArray::number(probe.serverPort());
    probe.close();
    writeIni("Arbeid_PauseTid1=11:30\nNet_Protokoll=TCP/IP\nNet_Servernavn=db@127.0.0.1:" + port + "\n");
    // Queued before the start, because the error window comes up during it.
    script.ok(); // the error window
    Startup s;
    EXPECT_FALSE(start(s, {QStringLiteral("-autologon")}));
    // The same code must reach the exit hook, the error window and the result of shutDown(). Here
    // it is the full number, not cut down to a process exit status.
    EXPECT_EQ(exitCodes, QList<int>{4098});
    EXPECT_EQ(script.asked().value(0).details.value(QStringLiteral("code")).toInt(), 4098);
    EXPECT_FALSE(s.mainWindow()->isVisible());
    EXPECT_EQ(openTables(*s.dataFiler()), 0);
    EXPECT_EQ(s.shutDown(), 4098);
}

TEST_F(StartupSequenceTest, ClosingAsksAboutAnUnsavedProjectAndShutsDownInOrder)
{
    writeIni("Arbeid_PauseTid1=11:30\n");
    {
        Startup s;
        ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
        // Gives the second start a saved record to stand on and edit.
        addProject(s.dataFiler()->ProsjektTable, 1, QStringLiteral("lagret"));
        s.shutDown();
    }
    Startup s;
    ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
    table::Table& projects = s.dataFiler()->ProsjektTable;
    projects.edit();
    projects.setValue(QStringLiteral("NAVN"), QStringLiteral("endret"));
    // Moved to a known place, so the position saved at shutdown can be recognised as Left=40.
    s.mainWindow()->move(40, 30);
    script.no(); // "Data er endret, vil du lagre endringer"
    s.mainWindow()->AvsluttClick();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].kind, PromptKind::Question);
    EXPECT_EQ(script.asked()[0].texts.value(0), QStringLiteral("Data er endret, vil du lagre endringer"));
    // The answer no drops the edit and brings back the saved name, and that leaves shutDown() with
    // nothing to ask about.
    EXPECT_FALSE(projects.isEditing());
    EXPECT_EQ(projects.value(QStringLiteral("NAVN")).toString(), QStringLiteral("lagret"));
    const QString logFile = Log::instance().filePath();
    EXPECT_EQ(s.shutDown(), 0);
    EXPECT_EQ(script.asked().size(), 1); // asked once

    const QByteArray user = readAll(etc() + settings().userName() + QStringLiteral(".INI"));
    EXPECT_TRUE(user.contains("[VINDU-PROSJEKTREGISTER]")) << user.constData();
    EXPECT_TRUE(user.contains("Left=40"));
    EXPECT_TRUE(user.contains("Diverse="));
    // Tables close before the settings store writes its file and says goodbye.
    QFile f(logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    qsizetype closed = -1;
    qsizetype flushed = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral(":PROSJEKT lukkes av ")))
            closed = i;
        if (lines[i].contains(QStringLiteral("Oppdaterer ") + work()))
            flushed = i;
        if (lines[i].contains(QStringLiteral("AVSLUTTER PROGRAM. ")))
            last = i;
    }
    EXPECT_GE(closed, 0);
    EXPECT_GT(flushed, closed);
    EXPECT_GT(last, flushed);
}

TEST_F(StartupSequenceTest, TheChooseDatabaseDialogMovesOneTableToAnotherAlias)
{
    writeIni("Arbeid_PauseTid1=11:30\n");
    Startup s;
    ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
    // With this one the dialog has two aliases to offer, the standard one and Firma2, which is the
    // count checked below.
    s.session()->addAlias(QStringLiteral("Firma2"), home.file(QStringLiteral("firma2")));
    table::Table& hours = s.dataFiler()->TidTable;

    // No alias is chosen yet, so the runner cancels. The call must report false and leave the last
    // used database as it was.
    EXPECT_FALSE(tableops::connectTableToDatabase(hours)); // "&Avbryt"
    EXPECT_EQ(settings().readString(QStringLiteral("Database_SistBrukt")), QStringLiteral("Tavlorinken"));

    chosenAlias = QStringLiteral("Firma2");
    EXPECT_TRUE(tableops::connectTableToDatabase(hours));
    EXPECT_EQ(aliasesShown, 2);
    EXPECT_EQ(settings().readString(QStringLiteral("Net_Alias")), QStringLiteral("Firma2"));
    EXPECT_EQ(settings().readString(QStringLiteral("Database_SistBrukt")), QStringLiteral("Firma2"));
    // The choice is stored in the settings and also takes effect on the table at once, which is
    // open again on the new alias.
    EXPECT_EQ(hours.databaseName(), QStringLiteral("Firma2"));
    EXPECT_TRUE(hours.isOpen());
    EXPECT_EQ(s.shutDown(), 0);
}

TEST_F(StartupSequenceTest, AnEmptyEmbeddedDatabaseIsOfferedTheDemoFirmOnce)
{
    // Leaves out the mark that the offer has been made, so this start asks the question.
    writeIni("Arbeid_PauseTid1=11:30\n", false);
    {
        Startup s;
        script.yes();
        ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
        ASSERT_EQ(script.asked().size(), 1);
        EXPECT_EQ(script.asked()[0].kind, PromptKind::Question);
        table::Table& projects = s.dataFiler()->ProsjektTable;
        EXPECT_GT(projects.recordCount(), 0);
        // The newest demo project is current.
        const double current = projects.value(QStringLiteral("PROSJEKTNR")).toDouble();
        EXPECT_EQ(current, projects.maxValue(QStringLiteral("PROSJEKTNR")).toDouble());
        EXPECT_EQ(s.shutDown(), 0);
    }
    {
        // A database that holds data is neither offered nor touched, even with the switch.
        Startup s;
        script.ok(); // "Databasen inneholder allerede data."
        ASSERT_TRUE(start(s, {QStringLiteral("-autologon"), QStringLiteral("--demofirma")}));
        // The script lives through both blocks: one question from the first start and one message
        // from this one.
        EXPECT_EQ(script.asked().size(), 2);
        EXPECT_EQ(s.shutDown(), 0);
    }
}

TEST_F(StartupSequenceTest, DemoFirmOfferAnsweredNoIsNotRepeated)
{
    writeIni("Arbeid_PauseTid1=11:30\n", false);
    // Only the first round has an answer queued. One prompt in total after both rounds shows that
    // the refusal was remembered.
    for (int run = 0; run < 2; ++run) {
        Startup s;
        if (run == 0)
            script.no();
        ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
        EXPECT_EQ(s.dataFiler()->ProsjektTable.recordCount(), 0);
        EXPECT_EQ(s.shutDown(), 0);
    }
    EXPECT_EQ(script.asked().size(), 1);
}

TEST_F(StartupSequenceTest, TheDemoSwitchFillsAnEmptyDatabaseWithoutAsking)
{
    writeIni("Arbeid_PauseTid1=11:30\n", false);
    Startup s;
    // The offer has not been made here either, yet the switch fills the database without the
    // question.
    ASSERT_TRUE(start(s, {QStringLiteral("-autologon"), QStringLiteral("--demofirma")}));
    EXPECT_TRUE(script.asked().isEmpty());
    EXPECT_GT(s.dataFiler()->ProsjektTable.recordCount(), 0);
    EXPECT_EQ(s.shutDown(), 0);
}

TEST_F(StartupSequenceTest, TheTimeButtonOpensTheTimeRegistrationOnAllHours)
{
    writeIni("Arbeid_PauseTid1=11:30\n");
    Startup s;
    ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
    auto* button = s.mainWindow()->findChild<QAbstractButton*>(QStringLiteral("TimeKnapp"));
    ASSERT_NE(button, nullptr);
    button->click();
    // The runner closes this window at once through its last branch, so click() returns and the
    // table can be examined.
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("TimeVindu")});
    EXPECT_TRUE(s.dataFiler()->TidTable.isOpen());
    EXPECT_FALSE(s.dataFiler()->TidTable.isFiltered());
    EXPECT_EQ(s.shutDown(), 0);
}

TEST_F(StartupSequenceTest, TheMainWindowOpensTheEquipmentListAndItsStaffInformation)
{
    writeIni("Arbeid_PauseTid1=11:30\n");
    Startup s;
    ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
    auto* opener = s.mainWindow()->findChild<QAction*>(QStringLiteral("Utstyrsliste"));
    ASSERT_NE(opener, nullptr);
    opener->trigger();
    TUtstyrVindu* list = TUtstyrVindu::instance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(s.dataFiler()->Utstyrtable.isOpen());
    list->button(QStringLiteral("SpeedButton8"))->click();
    // Kept in a variable because the iterators below must come from one list; each call returns a
    // new one.
    const QWidgetList shown = QApplication::topLevelWidgets();
    const auto info = std::find_if(shown.begin(), shown.end(), [](const QWidget* w) {
        return w->isVisible() && w->windowTitle() == QStringLiteral("Personal informasjon");
    });
    // Must stop the test here, as the next line dereferences the iterator.
    ASSERT_NE(info, shown.end());
    EXPECT_FALSE((*info)->isModal());
    list->close();
    EXPECT_EQ(s.shutDown(), 0);
}

TEST_F(StartupSequenceTest, TheTaskListIsMadeAtStartAndShownWhereverItIsAskedFor)
{
    writeIni("Arbeid_PauseTid1=11:30\n");
    Startup s;
    ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
    // Looks the windows up afresh on each call, since the test follows how their number changes.
    // They are recognised by title.
    const auto lists = [] {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("Oppgaveliste"))
                found << w;
        return found;
    };
    ASSERT_EQ(lists().size(), 1);
    EXPECT_FALSE(lists().front()->isVisible());
    openWindow(windowOpeners().taskList, s.mainWindow());
    // Asked for twice on purpose: the second call must show the same window and not make another.
    openWindow(windowOpeners().taskList, s.mainWindow());
    ASSERT_EQ(lists().size(), 1);
    EXPECT_TRUE(lists().front()->isVisible());
    EXPECT_TRUE(s.dataFiler()->TidTable.isOpen());
    EXPECT_EQ(s.shutDown(), 0);
    // The Startup object still exists here, so it is shutDown() itself that removes the window.
    EXPECT_TRUE(lists().isEmpty());
}

TEST_F(StartupSequenceTest, TheFirstStartSplitsHoursByTheWorkingDayJustEntered)
{
    // A newcomer who types only the start and the first pause, and one who types the whole day; the
    // hours rules use either at once, in the same run.
    struct Case
    {
        bool wholeDay;
        const char* til;
        double normal, half;
    };
    // First case: 07:30 to 15:30 is 8 hours, all normal, with no pause length entered to subtract.
    // Second case: 07:30 to 16:00 is 8.5 hours, less 30 minutes' pause is 8; the working day holds
    // 7.5 of them, and the half hour after 15:30 goes to OVERTID_50.
    for (const Case& c : {Case{false, "1530", 8, 0}, Case{true, "1600", 7.5, 0.5}}) {
        SCOPED_TRACE(c.wholeDay ? "whole day" : "start and pause");
        // Writing the file anew in each round makes the start a first one again, so the settings
        // dialog returns with this round's working day.
        writeIni("");
        fillDay = c.wholeDay;
        dialogs.clear();
        Startup s;
        ASSERT_TRUE(start(s, {QStringLiteral("-autologon")}));
        ASSERT_EQ(dialogs, QStringList{QStringLiteral("TOppsettDialog")});
        table::Table& hours = s.dataFiler()->TidTable;
        // Opens the table only if the start has not done so already.
        ASSERT_TRUE(hours.isOpen() || tableops::openTable(hours));
        ASSERT_TRUE(hours.append());
        hours.setValue(QStringLiteral("DATO"), QDateTime(QDate(2011, 5, 2), QTime(0, 0))); // a Monday
        hours.setValue(QStringLiteral("FRA"), QStringLiteral("0730"));
        hours.setValue(QStringLiteral("TIL"), QString::fromLatin1(c.til));
        ASSERT_TRUE(hours.post());
        // The test sets only the date and the two times; these three values are worked out by the
        // hours rules.
        EXPECT_DOUBLE_EQ(hours.value(QStringLiteral("TIMER")).toDouble(), c.normal);
        EXPECT_DOUBLE_EQ(hours.value(QStringLiteral("OVERTID_50")).toDouble(), c.half);
        EXPECT_DOUBLE_EQ(hours.value(QStringLiteral("OVERTID_10")).toDouble(), 0);
        EXPECT_EQ(s.shutDown(), 0);
    }
}
