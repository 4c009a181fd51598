/*
 * Opens the time, job and project windows on real tables and drives them with keys, clicks and
 * model edits, once for each backend. The base fixture supplies the data module and a scripted
 * prompter; SetUp then adds one record to each of three tables and installs hooks for printing and
 * dialogs. An unexpected dialog thus becomes a test failure instead of waiting for a user. The
 * hooks outlive a test, so whatever a test replaces must be put back before it ends.
 */
#include "../data/rules/rulesfixture.h"
#include "equipment/jobbvindu.h"
#include "projects/prosjektform.h"
#include "time/timedataform.h"
#include "time/timelistevindu.h"
#include "time/timevindu.h"
#include "widgets/dialogrunner.h"
#include "widgets/tablegrid.h"
#include "widgets/windowprompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using table::Table;
using table::TableState;

namespace {

// The windows of the kit as a user meets them: the shared table keys in each, and a record another
// program deleted under an open grid.
class KitWindowsTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked before
        // the data module is used.
        if (IsSkipped())
            return;
        settings().writeString(u"Arbeid_PauseTid1"_s, u"11:30"_s);
        appState().workingYear = u"2011"_s;
        // Printing is replaced by a note of the table's name, so Ctrl+P can be checked without a
        // printer.
        tableops::tableWindows().print = [this](Table& t) { printed << t.tableName(); };
        setDialogRunner([](QDialog& d) {
            ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
            return int(QDialog::Rejected);
        });
        // Each table gets a record because F2 needs one to edit.
        add(dm->TidTable, [](Table& t) {
            t.setValue(u"DATO"_s, day(2011, 5, 2));
            t.setValue(u"TEKST"_s, u"Montasje"_s);
        });
        add(dm->JobbTable, [](Table& t) {
            t.setValue(u"JOBB"_s, 1.0);
            t.setValue(u"TEKST"_s, u"Service"_s);
        });
        add(dm->ProsjektTable, [](Table& t) { t.setValue(u"PROSNAVN"_s, u"Tavle"_s); });
    }
    void TearDown() override
    {
        if (TTimeDataForm* form = TTimeDataForm::instance()) {
            // A test that stopped early can leave the form open in the middle of an edit. The edit
            // is cancelled first, and the form goes before the base fixture takes down the data it
            // was opened on.
            tableops::cancelRecord(dm->TidTable);
            delete form;
        }
        // The hook captures this fixture and must not outlive it.
        tableops::tableWindows().print = nullptr;
        setDialogRunner({});
        RulesTest::TearDown();
    }

    // F2 edits, F3 saves, F4 inserts and Ctrl+P prints, pressed in a control of the window.
    void pressTableKeys(QWidget* control, Table& t)
    {
        // Several windows share this helper, so a failure has to name the window it came from.
        SCOPED_TRACE(control->window()->objectName().toStdString());
        ASSERT_EQ(t.state(), TableState::Browse);
        QTest::keyClick(control, Qt::Key_F2);
        EXPECT_EQ(t.state(), TableState::Edit);
        QTest::keyClick(control, Qt::Key_F3);
        EXPECT_EQ(t.state(), TableState::Browse);
        QTest::keyClick(control, Qt::Key_F4);
        EXPECT_EQ(t.state(), TableState::Insert);
        // Drops the new record, so that nothing is saved and the next window on the same table
        // finds it in Browse.
        tableops::cancelRecord(t);
        // Cleared so that the comparison below proves exactly one print from this key press.
        printed.clear();
        QTest::keyClick(control, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printed, QStringList{t.tableName()});
    }

    QStringList printed;
};

TEST_P(KitWindowsTest, TheTableKeysWorkInEveryWindowShowingATable)
{
    {
        // Each block destroys its local window before the next one opens; the first three blocks
        // all work on TidTable.
        TTimeVindu w(*dm);
        w.show();
        pressTableKeys(w.grid(), dm->TidTable);
        w.close();
    }
    {
        TTimeListeVindu w(*dm, u"Alle timer"_s, QString());
        w.show();
        pressTableKeys(w.grid(), dm->TidTable);
        w.close();
    }
    {
        TTimeDataForm* form = TTimeDataForm::open(*dm);
        ASSERT_TRUE(form);
        // The keys are pressed in an input field here, so they must also work where a control
        // takes typing.
        pressTableKeys(form->findChild<QLineEdit*>(u"dbDato"_s), dm->TidTable);
        form->close();
    }
    {
        TJobbVindu w(*dm);
        w.show();
        pressTableKeys(w.grid(), dm->JobbTable);
        w.close();
    }
    {
        TProsjektForm w;
        // This window is built without the data module, so it has to be given before FormShow() is
        // called.
        w.setDataFiler(dm.get());
        w.show();
        w.FormShow();
        pressTableKeys(w.grid(), dm->ProsjektTable);
        w.close();
    }
}

TEST_P(KitWindowsTest, EditingACellOfARecordAnotherPcDeletedIsReportedAndTheProgramGoesOn)
{
    TTimeVindu w(*dm);
    w.show();
    // Another PC deletes the record the grid shows.
    auto other = openTestSession(GetParam(), home.file(u"db"_s), schemaPrefix);
    // The deletion goes through a second session and a table object of its own, so the grid still
    // holds the old row when the edit comes.
    Table theirs;
    theirs.setSession(other.get());
    theirs.setDatabaseName(u"Tavlorinken"_s);
    theirs.setDefinition(dm->TidTable.definition());
    theirs.open();
    ASSERT_EQ(theirs.recordCount(), 1);
    ASSERT_TRUE(theirs.remove());

    table::TableModel* model = w.grid()->tableModel();
    // The reply is prepared first, because the message comes up while setData() is still running.
    script.ok();
    EXPECT_FALSE(model->setData(model->index(0, model->columnOf(u"TEKST"_s)), u"Endret"_s));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].kind, PromptKind::FatalError);
    EXPECT_TRUE(script.asked()[0].texts.join(u' ').contains(u"Kan ikke redigere denne posten"_s))
        << script.asked()[0].texts.join(u'|').toStdString();
    // The refused edit must not leave the table in Edit.
    EXPECT_EQ(dm->TidTable.state(), TableState::Browse);

    // The window goes on: refreshing shows the table as it now is.
    dm->TidTable.refresh();
    EXPECT_EQ(model->rowCount(), 0);
    w.close();
}

TEST_P(KitWindowsTest, OpenersOfLaterWindowsSaySo)
{
    // Off without a reason only where the table's state says so: the record and sort navigators.
    TTimeVindu w(*dm);
    for (QToolButton* b : w.findChildren<QToolButton*>()) {
        const QString bar = b->parentWidget()->objectName();
        if (b->isEnabled() || bar == u"DBNavigator1"_s || bar == u"SorterNavigator"_s)
            continue;
        EXPECT_EQ(b->toolTip(), u"Kommer i en senere versjon"_s) << b->objectName().toStdString();
    }
    // The main window's register bar before the connection: every button that is off says why.
    TProsjektForm main;
    // Neither setDataFiler() nor FormShow() has been called on this window.
    for (QAbstractButton* b : main.findChildren<QAbstractButton*>()) {
        if (b->isEnabled())
            continue;
        EXPECT_EQ(b->toolTip(), u"Kommer i en senere versjon"_s) << b->objectName().toStdString();
    }
}

TEST_P(KitWindowsTest, QuestionsThatDestroyDataStartOnTheirCancelButton)
{
    // The program's own boxes, as a user meets them: Enter on the question keeps the data.
    WindowPrompter boxes;
    // The real prompter replaces the scripted one, so the questions arrive as message boxes at the
    // dialog runner below.
    setPrompter(&boxes);
    settings().writeString(u"Bekreft_Slett"_s, u"Ja"_s);
    QStringList focused;
    setDialogRunner([&focused](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box) {
            ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        // The focused button is noted before the click; with no focus an empty text is added,
        // which fails the comparison at the end.
        focused << (box->focusWidget() ? qobject_cast<QAbstractButton*>(box->focusWidget())->text()
                                       : QString());
        box->defaultButton()->click(); // Enter
        return box->result();
    });
    TTimeVindu w(*dm);
    w.show();
    w.findChild<QToolButton*>(u"Slett"_s)->click();
    QAction* empty = nullptr;
    // The action is found by its text; the pointer stays null if none matches.
    for (QAction* a : w.findChildren<QAction*>())
        empty = a->text() == u"&Tøm hele tabellen"_s ? a : empty;
    ASSERT_TRUE(empty);
    empty->trigger();
    // One entry for deleting the record and one for emptying the table, in that order.
    EXPECT_EQ(focused, (QStringList{u"&Avbryt"_s, u"&Avbryt"_s}));
    EXPECT_EQ(dm->TidTable.recordCount(), 1);
    w.close();
    // The runner refers to a local list and the prompter is a local object, so both are replaced
    // before the function returns.
    setDialogRunner([](QDialog& d) {
        ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
        return int(QDialog::Rejected);
    });
    setPrompter(&script);
}

TAV_RULES_BACKENDS(KitWindowsTest);

} // namespace
