/*
 * Tests the folder synchronisation windows and the direct synchroniseFolders call on small folder
 * trees, checking the files, settings, log and controls they leave behind. A test writes options
 * to the settings, creates a window that reads them, drives its handlers or buttons and looks at
 * the results. Settings, log and run counters are shared by the whole process, so the fixture
 * resets the first two around each test, and tests that count work note the counters beforehand.
 * Answers to prompts have to be queued before the call that asks.
 */
#include "core/appstate.h"
#include "core/log.h"
#include "core/settings.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "support/windowtest.h"
#include "sync/synccounters.h"
#include "sync/syncform.h"
#include "sync/synchronisefolders.h"
#include "sync/syncsettingsrequest.h"
#include "sync/synkoption.h"
#include "synctree.h"
#include "tools/systeminfoform.h"
#include "tools/toolwindows.h"
#include "widgets/dialogrunner.h"
#include "widgets/msgform.h"
#include "widgets/programwindows.h"
#include "widgets/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace tav;
using namespace tav::sync;
using tav::test::SyncTree;

namespace {

// The members are built before the constructor's body runs, so home already exists when the log
// file is placed in it, and they are still there while the destructor's body resets the shared
// objects. Settings start with no arguments and a fixed program path.
class SyncWindowTest : public ::testing::Test
{
protected:
    SyncWindowTest()
    {
        settings().reset();
        Log::instance().reset();
        settings().startUp({}, QStringLiteral("/opt/tav/bin/tavlorinken"));
        Log::instance().configure(true, home.file(QStringLiteral("tav.log")));
    }
    ~SyncWindowTest() override
    {
        windowOpeners() = WindowOpeners();
        settings().reset();
        Log::instance().reset();
    }

    // The current section is state of the shared settings object, so it is reset after writing.
    // Keys that are not listed keep their values, which lets a test add to earlier options with a
    // second call.
    void setOptions(const QList<std::pair<QString, QString>>& values)
    {
        settings().setSection(kOptionSection);
        for (const auto& [key, value] : values)
            settings().writeString(key, value);
        settings().resetSection();
    }
    // Reads one key as the settings hold it now, by default from the section a run takes its
    // options from. A key that was never written comes back empty, which the cancel test relies
    // on.
    QString option(const QString& key, const QString& section = kOptionSection)
    {
        settings().setSection(section);
        const QString value = settings().readString(key);
        settings().resetSection();
        return value;
    }
    // Reads the log back from disk with the time stamps cut off, so messages can be compared
    // whole. A file that can't be opened gives an empty list, and first() and last() need at least
    // one line.
    QStringList logLines() const
    {
        QFile f(Log::instance().filePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& l : lines)
            l = l.mid(20); // after the date and time
        return lines;
    }

    test::TestHome home;
    test::ScriptedPrompter script;
    SyncTree a;
    SyncTree b;
};

// Looks up a numbered label by its object name: 2 gives Panel2. The label has to exist, as its
// text is read straight from the lookup.
QString panel(TSyncForm& form, int i)
{
    return form.findChild<QLabel*>(QStringLiteral("Panel%1").arg(i))->text();
}

TEST_F(SyncWindowTest, ActivationRunsTheOptionsFromTheSettings)
{
    // 600 * 1024 is 614400 bytes, a known lower bound for the byte counter. With the file in sub
    // and the one found only in b, a run both ways has three files to copy: two from a to b and
    // one back.
    a.write(QStringLiteral("x.doc"), QByteArray(600 * 1024, 'x'));
    a.write(QStringLiteral("sub/y.doc"), "y");
    b.write(QStringLiteral("only-b.txt"), "b");
    setOptions({{QStringLiteral("SynkKilde"), a.path() + QLatin1Char('/')},
                {QStringLiteral("SynkMaal"), b.path()},
                {QStringLiteral("SynkRekursiv"), QStringLiteral("1")},
                {QStringLiteral("SynkBoth"), QStringLiteral("1")},
                {QStringLiteral("SynkLogg"), QStringLiteral("1")},
                {QStringLiteral("KeepOpen"), QStringLiteral("1")}});
    // The program's own start-up arguments never become folders.
    appState().commandLine = parseCommandLine({QStringLiteral("-autologon"), QStringLiteral("srv@host")});
    const qint64 copiedBefore = runCounters().copied;
    const qint64 bytesBefore = runCounters().bytes;

    TSyncForm form;
    form.FormActivate();
    // The run may already be over when this line is reached, so either a run in progress or a
    // raised copy count proves that activation started one.
    EXPECT_TRUE(form.running() || runCounters().copied > copiedBefore);
    form.waitForRun();

    EXPECT_EQ(b.read(QStringLiteral("sub/y.doc")), "y");
    EXPECT_EQ(a.read(QStringLiteral("only-b.txt")), "b");
    EXPECT_EQ(runCounters().copied - copiedBefore, 3);
    EXPECT_FALSE(QFile::exists(QStringLiteral("srv@host")));
    // isVisibleTo tells whether the button would show if the form did, so the test doesn't have to
    // show the form.
    EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("OkKnapp"))->isVisibleTo(&form));
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("AvbrytKnapp"))->isVisibleTo(&form));
    EXPECT_EQ(panel(form, 2), copiedText(runCounters().copied));
    EXPECT_EQ(panel(form, 3), bytesText(runCounters().bytes));
    EXPECT_GE(runCounters().bytes - bytesBefore, 600 * 1024);

    form.close();
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("__STARTER SYNKRONISERING__"));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Synkroniserer ") + a.path() + QStringLiteral(" med ") + b.path()));
    EXPECT_TRUE(lines.contains(QString::number(runCounters().copied) + QStringLiteral(" filer kopiert")));
    EXPECT_EQ(lines.last(), QStringLiteral("__SYNKRONISERING FERDIG__"));
}

TEST_F(SyncWindowTest, NothingRunsWithoutSourceAndTarget)
{
    // SynkMaal is left out, and the fixture's reset means no other test can have left a target
    // behind. An unchanged folder count shows that the source was not walked either.
    setOptions(
        {{QStringLiteral("SynkKilde"), a.path()}, {QStringLiteral("SynkRekursiv"), QStringLiteral("1")}});
    const qint64 foldersBefore = runCounters().folders;
    TSyncForm form;
    form.FormActivate();
    EXPECT_FALSE(form.running());
    EXPECT_EQ(runCounters().folders, foldersBefore);
}

TEST_F(SyncWindowTest, FoldersInsideEachOtherAreRefused)
{
    a.write(QStringLiteral("inner/f.txt"), "f");
    setOptions({{QStringLiteral("SynkKilde"), a.path()},
                {QStringLiteral("SynkMaal"), a.path(QStringLiteral("inner"))},
                {QStringLiteral("SynkRekursiv"), QStringLiteral("1")},
                {QStringLiteral("KeepOpen"), QStringLiteral("1")}});
    // Queued beforehand because the error is put up while FormActivate runs.
    script.ok();
    TSyncForm form;
    form.FormActivate();
    EXPECT_FALSE(form.running());
    EXPECT_EQ(form.exitCode(), 2);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().kind, PromptKind::Error);
    EXPECT_EQ(a.entries(), (QStringList{QStringLiteral("inner"), QStringLiteral("inner/f.txt")}));

    // The same pair the other way round, with the source inside the target, through the direct
    // call. It reports the refusal by returning false and needs an answer of its own.
    script.ok();
    EXPECT_FALSE(synchroniseFolders(a.path(QStringLiteral("inner")), a.path()));
}

TEST_F(SyncWindowTest, SynchroniseFoldersReturnsWhenDoneAndIgnoresTheProfileFolders)
{
    // A third folder stands as the source in the settings. If the call used it instead of its
    // arguments, profile.txt would turn up in b.
    SyncTree other;
    other.write(QStringLiteral("profile.txt"), "must stay where it is");
    a.write(QStringLiteral("tilbud.doc"), "offer", 3600);
    a.write(QStringLiteral("old.bak"), "skip me");
    b.write(QStringLiteral("kontrakt.doc"), "contract");
    // SynkBoth is not set, yet kontrakt.doc is expected in a further down, so the direct call
    // copies both ways with these options. The exclusion text and the log switch are still taken
    // from the settings.
    setOptions({{QStringLiteral("SynkKilde"), other.path()},
                {QStringLiteral("SynkMaal"), b.path()},
                {QStringLiteral("SynkSamling"), QStringLiteral("1")},
                {QStringLiteral("SynkExclude"), QStringLiteral("1")},
                {QStringLiteral("SynkExcludeText"), QStringLiteral(".bak")},
                {QStringLiteral("SynkLogg"), QStringLiteral("1")}});

    // The results are read straight after this line with no wait, so the call must not return
    // before the copying is over.
    EXPECT_TRUE(synchroniseFolders(a.path(), b.path()));

    EXPECT_EQ(b.read(QStringLiteral("tilbud.doc")), "offer");
    EXPECT_TRUE(tav::test::sameTime(a.modified(QStringLiteral("tilbud.doc")),
                                    b.modified(QStringLiteral("tilbud.doc"))));
    EXPECT_EQ(a.read(QStringLiteral("kontrakt.doc")), "contract");
    EXPECT_FALSE(b.exists(QStringLiteral("old.bak")));
    EXPECT_FALSE(b.exists(QStringLiteral("profile.txt")));
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Kopierer ") + a.path(QStringLiteral("tilbud.doc")) +
                               QStringLiteral(" til ") + b.path(QStringLiteral("tilbud.doc"))));
    EXPECT_EQ(lines.last(), QStringLiteral("__SYNKRONISERING FERDIG__"));
}

TEST_F(SyncWindowTest, OptionsWindowStoresAndLoadsProfiles)
{
    setOptions({{QStringLiteral("SynkKilde"), QStringLiteral("/data/a")},
                {QStringLiteral("SynkMaal"), QStringLiteral("/data/b")},
                {QStringLiteral("SynkBoth"), QStringLiteral("1")},
                {QStringLiteral("BrukProfil"), QStringLiteral("1")},
                {QStringLiteral("ProfilNavn"), QStringLiteral("Kontor")},
                {QStringLiteral("ProfilNavn_0"), QStringLiteral("Kontor")}});
    // A stored profile is a section of its own, named by the prefix and the profile's name, with
    // the same keys as the option section.
    settings().setSection(kProfileSectionPrefix + QStringLiteral("Hjemme"));
    settings().writeString(QStringLiteral("SynkKilde"), QStringLiteral("/home/a"));
    settings().writeBool(QStringLiteral("SynkTest"), true);
    settings().writeBool(QStringLiteral("BrukProfil"), true); // as "Ny" stores a profile
    settings().resetSection();
    // Adds to the list begun above: ProfilNavn_0 and ProfilNavn_1 give the two entries expected in
    // the box, while ProfilNavn says which one is current.
    setOptions({{QStringLiteral("ProfilNavn_1"), QStringLiteral("Hjemme")}});

    TSynkOption window;
    auto* kilde = window.findChild<QLineEdit*>(QStringLiteral("KildeEdit"));
    auto* liste = window.findChild<QComboBox*>(QStringLiteral("ProfilListe"));
    EXPECT_EQ(kilde->text(), QStringLiteral("/data/a"));
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("BeggeVeierBox"))->isChecked());
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->currentText(), QStringLiteral("Kontor"));
    EXPECT_TRUE(liste->isEnabled());

    // Choosing a profile makes it the options of the next run.
    liste->setCurrentIndex(1);
    // Called by the test itself after the selection has moved. It loads the profile's section into
    // the window and copies it to the option section, where requestFromSettings then finds
    // /home/a.
    window.ProfilListeChange();
    EXPECT_EQ(kilde->text(), QStringLiteral("/home/a"));
    EXPECT_EQ(option(QStringLiteral("SynkKilde")), QStringLiteral("/home/a"));
    EXPECT_EQ(option(QStringLiteral("SynkTest")), QStringLiteral("1"));
    EXPECT_EQ(option(QStringLiteral("ProfilNavn")), QStringLiteral("Hjemme"));
    EXPECT_EQ(requestFromSettings().source, QStringLiteral("/home/a"));

    // "Ny" asks for a name, adds it and stores the shown options under it.
    script.answer(0, QStringLiteral("Hytta"));
    kilde->setText(QStringLiteral("/hytte"));
    window.NyKnappClick();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().texts.first(), QStringLiteral("Legg til ny profil"));
    EXPECT_EQ(liste->count(), 3);
    EXPECT_EQ(option(QStringLiteral("ProfilNavn_2")), QStringLiteral("Hytta"));
    EXPECT_EQ(option(QStringLiteral("SynkKilde"), kProfileSectionPrefix + QStringLiteral("Hytta")),
              QStringLiteral("/hytte"));
    EXPECT_EQ(option(QStringLiteral("ProfilNavn")), QStringLiteral("Hytta"));
}

TEST_F(SyncWindowTest, TheProgramsOwnWindowsAskTheProfileNameAndChooseTheFolders)
{
    setOptions({{QStringLiteral("BrukProfil"), QStringLiteral("1")}});
    const ProgramWindows windows; // as the program makes them before its first window
    QStringList shown;
    // Takes the place of running a dialog modally: it notes the class, fills the dialog in and
    // returns a result as exec would. The lambda refers to shown and to the test, so it has to be
    // removed before they are gone, which the last line does.
    setDialogRunner([&](QDialog& d) {
        shown << QString::fromLatin1(d.metaObject()->className());
        if (auto* box = qobject_cast<TMsgForm*>(&d)) {
            box->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Hytta"));
            box->findChild<QPushButton*>(QStringLiteral("OkKnapp"))->click();
            return box->result();
        }
        if (auto* folders = qobject_cast<QFileDialog*>(&d)) {
            folders->selectFile(b.path());
            return int(QDialog::Accepted);
        }
        // A dialog of another class is turned down, and its name in shown then makes the list
        // comparison fail.
        return int(QDialog::Rejected);
    });
    TSynkOption window;
    window.findChild<QPushButton*>(QStringLiteral("NyKnapp"))->click();
    auto* liste = window.findChild<QComboBox*>(QStringLiteral("ProfilListe"));
    EXPECT_EQ(liste->currentText(), QStringLiteral("Hytta"));
    EXPECT_EQ(option(QStringLiteral("ProfilNavn_0")), QStringLiteral("Hytta"));

    window.findChild<QPushButton*>(QStringLiteral("KildeKnapp"))->click();
    EXPECT_EQ(QDir(window.findChild<QLineEdit*>(QStringLiteral("KildeEdit"))->text()), QDir(b.path()));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("tav::TMsgForm"), QStringLiteral("QFileDialog")}));
    setDialogRunner({});
}

TEST_F(SyncWindowTest, AProfileNameWithBracketsSurvivesARewriteAndBlankEdgesAreRefused)
{
    setOptions({{QStringLiteral("BrukProfil"), QStringLiteral("1")}});
    {
        // This window is gone at the end of the block, so the one opened later has just the stored
        // settings to load from.
        TSynkOption window;
        window.findChild<QLineEdit*>(QStringLiteral("KildeEdit"))->setText(QStringLiteral("/kontor/gammel"));
        // Square brackets commonly mark section headers in ini-style files, and the profile's name
        // becomes part of a section name, so it has to come back whole.
        script.answer(0, QStringLiteral("Kontor [gammel]"));
        window.NyKnappClick();
        for (const char* bad : {" Kontor", "Kontor ", "\tKontor"}) {
            // One click leads to two prompts here, the question for the name and the message that
            // refuses it, so two answers are queued.
            script.answer(0, QString::fromUtf8(bad)).ok();
            window.NyKnappClick();
            EXPECT_EQ(script.asked().last().texts.first(),
                      QStringLiteral("Navnet på profilen kan ikke begynne eller slutte med mellomrom."));
        }
        script.answer(0, QStringLiteral("x").repeated(50)).ok();
        window.NyKnappClick();
        EXPECT_EQ(script.asked().last().texts.first(),
                  QStringLiteral("Navnet på profilen kan ha høyst 49 tegn."));
        EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("ProfilListe"))->count(), 1);
    }
    // The file is written and read again, as by the next run.
    ASSERT_TRUE(settings().flush());
    // The flush has to come first: reset clears the values in memory, and startUp, given the same
    // arguments as in the fixture, then reads the file just written.
    settings().reset();
    settings().startUp({}, QStringLiteral("/opt/tav/bin/tavlorinken"));
    EXPECT_EQ(option(QStringLiteral("SynkKilde"), kProfileSectionPrefix + QStringLiteral("Kontor [gammel]")),
              QStringLiteral("/kontor/gammel"));
    TSynkOption again;
    auto* liste = again.findChild<QComboBox*>(QStringLiteral("ProfilListe"));
    ASSERT_EQ(liste->count(), 1);
    again.ProfilListeChange();
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("KildeEdit"))->text(),
              QStringLiteral("/kontor/gammel"));
}

TEST_F(SyncWindowTest, AvbrytInTheOptionsWindow)
{
    // Built without an argument, the window is hidden by cancelling and emits nothing. Built with
    // true it is the program's own window, and cancelling emits leaveProgram with the value 1.
    // Neither stores the fields, whereas closing does.
    TSynkOption suite;
    QSignalSpy suiteLeaves(&suite, &TSynkOption::leaveProgram);
    suite.show();
    suite.findChild<QLineEdit*>(QStringLiteral("KildeEdit"))->setText(QStringLiteral("/not/stored"));
    suite.AvbrytKnappClick();
    EXPECT_FALSE(suite.isVisible());
    EXPECT_TRUE(suiteLeaves.isEmpty());
    EXPECT_TRUE(option(QStringLiteral("SynkKilde")).isEmpty());

    TSynkOption program(true);
    QSignalSpy programLeaves(&program, &TSynkOption::leaveProgram);
    program.AvbrytKnappClick();
    ASSERT_EQ(programLeaves.size(), 1);
    EXPECT_EQ(programLeaves.first().first().toInt(), 1);

    // Closing the window stores what it shows.
    suite.show();
    suite.findChild<QLineEdit*>(QStringLiteral("MaalEdit"))->setText(QStringLiteral("/stored"));
    suite.close();
    EXPECT_EQ(option(QStringLiteral("SynkMaal")), QStringLiteral("/stored"));
}

TEST_F(SyncWindowTest, TheHelpMenuOpensTheSystemInformationWithoutADatabase)
{
    // As the program sets itself up: the tools' window without the data module it never opens.
    installSystemInformation(nullptr);
    TSynkOption program(true);
    program.show();
    QAction* item = nullptr;
    for (QAction* a : program.findChildren<QAction*>())
        if (a->text() == QStringLiteral("System informasjon"))
            item = a;
    ASSERT_TRUE(item);
    item->trigger();
    // Found as a child of the window, so the form belongs to it and is destroyed along with it.
    auto* info = program.findChild<TSystemInfoForm*>();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_FALSE(info->isModal());
    EXPECT_EQ(info->windowTitle(), QStringLiteral("System informasjon"));
    EXPECT_EQ(info->findChild<QTabWidget*>()->count(), 1) << "no database pages";
    EXPECT_EQ(info->databaseTable(), nullptr);
    QStringList labels;
    // Column 0 holds the labels and column 1 the values. One label is added per row, so a label's
    // index in the list is also its row in the table.
    for (int r = 0; r < info->programTable()->rowCount(); ++r)
        labels << info->programTable()->item(r, 0)->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Program")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Oppsettfil")));
    EXPECT_EQ(info->programTable()->item(int(labels.indexOf(QStringLiteral("Programdel"))), 1)->text(),
              QStringLiteral("Flyt32"));
    test::saveScreenshots(*info, QStringLiteral(TAV_SCREENSHOT_DIR),
                          QStringLiteral("systeminformasjon-flyt32"), test::ScreenFit::Fit);
    info->close();
}

} // namespace
