/*
 * Drives the project window and the dialogs it opens the way a user does: through buttons, menu
 * items, keys and typed text found by object name. Modal dialogs are handled by functions queued
 * in steps, and message boxes by answers queued in script, so both have to be queued before the
 * action that opens them. Results are read from the shared tables in dm, which the main window,
 * the project dialog and the part dialog work on together. That is why a move or an edit in one
 * place shows in the others.
 */
#include "projects/prosjektdata.h"
#include "projects/prosjektform.h"
#include "projects/registers.h"
#include "projects/systemdataform.h"

#include "projectsfixture.h"

#include "core/searchtext.h"
#include "data/rules/demofirm.h"
#include "data/rules/ownview.h"
#include "print/prnproc.h"
#include "support/changedelsewhere.h"
#include "widgets/aarform.h"
#include "widgets/letform.h"
#include "widgets/recordbinder.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;

namespace {

class ProjectWindowTest : public ProjectsTest
{
protected:
    void SetUp() override
    {
        ProjectsTest::SetUp();
        if (IsSkipped())
            return;
        settings().writeString(u"Arbeid_PauseTid1"_s, u"11:30"_s);
        // Made after the skip test, since the form is given the raw dm pointer and has no use
        // without it.
        form = std::make_unique<TProsjektForm>();
        form->setDataFiler(dm.get());
    }
    void TearDown() override
    {
        // Both pointers are read before the first delete. The part dialog is opened with the
        // project dialog as its parent, so it must go first; the other way round its pointer would
        // already be dangling. An instance that was not opened is null, and deleting null does
        // nothing.
        for (QDialog* d : {static_cast<QDialog*>(TSystemDataForm::instance()),
                           static_cast<QDialog*>(TProsjektData::instance())})
            delete d;
        // The form keeps the pointer to dm, so it is destroyed before the base class takes its
        // data down.
        form.reset();
        ProjectsTest::TearDown();
    }
    void showForm()
    {
        form->show();
        form->FormShow();
    }
    // The lookup is by object name and gives null for an unknown one, so the names in the tests
    // must match those in the form exactly.
    QToolButton* button(const QString& name) const { return form->findChild<QToolButton*>(name); }
    QAction* action(const QString& name) const { return form->findChild<QAction*>(name); }
    int current() const { return dm->ProsjektTable.field(u"PROSJEKTNR"_s).asInteger(); }

    std::unique_ptr<TProsjektForm> form;
};

TEST_P(ProjectWindowTest, BarsStartAsTheyShouldAndToggleFromButtonsAndMenu)
{
    showForm();
    EXPECT_TRUE(form->navigationPanel()->isVisible());
    EXPECT_FALSE(form->filterPanel()->isVisible());
    EXPECT_FALSE(form->toolBar()->isVisible());
    EXPECT_EQ(button(u"SorterPanelKnapp"_s)->toolTip(), u"Filter knapperad "_s);
    EXPECT_EQ(button(u"VerktoyKnapp"_s)->toolTip(), u"Register knapperad "_s);
    EXPECT_TRUE(button(u"SpeedButton1"_s)->isChecked());

    button(u"SorterPanelKnapp"_s)->click();
    EXPECT_TRUE(form->filterPanel()->isVisible());
    // The menu item and the button are two ways to the same bar: after the menu has shown it, the
    // button must be down as well.
    action(u"VisProgramdel"_s)->trigger();
    EXPECT_TRUE(form->toolBar()->isVisible());
    EXPECT_TRUE(button(u"VerktoyKnapp"_s)->isChecked());
    action(u"VisNavigering"_s)->trigger();
    EXPECT_FALSE(form->navigationPanel()->isVisible());
    // A second trigger undoes the first, which shows that the item toggles and doesn't just hide.
    action(u"VisNavigering"_s)->trigger();
    EXPECT_TRUE(form->navigationPanel()->isVisible());

    // The registers and the tools open from here.
    EXPECT_TRUE(button(u"FakturaKnapp"_s)->isEnabled());
    EXPECT_TRUE(button(u"KalkisKnapp"_s)->isEnabled());
    EXPECT_TRUE(action(u"OmProgrammet"_s)->isEnabled());
}

TEST_P(ProjectWindowTest, FilterButtonsFilterFromTheCurrentProjectAndOneStaysDown)
{
    project(1, {.department = 1, .rest = 5});
    project(2, {.department = 2, .start = day(2026, 1, 1)});
    project(3, {.department = 1});
    showForm();
    // The project added last is the current one, and its department 1 is what the button below
    // filters on.
    ASSERT_EQ(current(), 3);
    button(u"avdelingkanpp"_s)->click();
    EXPECT_EQ(shown(), (QList<int>{1, 3}));
    // The year filter takes the place of the department filter. Project 2 has department 2, so the
    // two combined would have shown nothing.
    button(u"AarKnapp"_s)->click();
    EXPECT_EQ(shown(), (QList<int>{2}));
    EXPECT_FALSE(button(u"avdelingkanpp"_s)->isChecked());
    button(u"SpeedButton1"_s)->click();
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_P(ProjectWindowTest, YearDialogCancelLeavesYearAndCaption)
{
    showForm();
    // The function gets the open dialog and returns the result it closes with. Rejected must throw
    // away the typed 1999.
    steps.push_back([](QDialog& d) {
        auto& year = static_cast<TAarForm&>(d);
        year.yearEdit()->setText(u"1999"_s);
        return int(QDialog::Rejected);
    });
    form->AarKnappRightClick();
    EXPECT_EQ(appState().workingYear, u"2026"_s);
    EXPECT_EQ(form->yearButton()->text(), u"2026"_s);

    steps.push_back([](QDialog& d) {
        auto& year = static_cast<TAarForm&>(d);
        year.yearEdit()->setText(u"2025"_s);
        // The dialog's own OK handler runs here, so the step hands on the result that handler has
        // set.
        year.OkKnappClick();
        return d.result();
    });
    action(u"EndreAar"_s)->trigger();
    EXPECT_EQ(appState().workingYear, u"2025"_s);
    EXPECT_EQ(form->yearButton()->text(), u"2025"_s);
}

TEST_P(ProjectWindowTest, SearchWithTheDialogAndOnWithAltF7)
{
    project(5, {.name = u"Hall 12"_s});
    project(12, {.name = u"Skole"_s});
    project(20, {.name = u"Kirke"_s});
    showForm();
    steps.push_back([](QDialog& d) {
        auto& let = static_cast<TLetForm&>(d);
        let.letEdit()->setText(u"12"_s);
        // Closes the search dialog as "find first", which starts at the top of the list even
        // though project 20 is current. Project 5 is hit by its name.
        return int(TLetForm::FinnForste);
    });
    button(u"LetKnapp"_s)->click();
    EXPECT_EQ(current(), 5);
    // Goes on with the same text from the current project, without opening the dialog again.
    QTest::keyClick(form->grid(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(current(), 12);
    // There is nothing after project 12 that fits, so a message comes up and needs an answer
    // ready. The search ends on the last project, 20.
    script.ok();
    action(u"NesteForekomst"_s)->trigger();
    EXPECT_EQ(current(), 20);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked().front().texts.contains(u"Finner ikke noe som passer."_s));
}

TEST_P(ProjectWindowTest, PrintPopupPrintsTheProjectList)
{
    project(7, {.name = u"Sykehus"_s});
    showForm();
    action(u"PopupProsjektliste"_s)->trigger();
    EXPECT_TRUE(pdfText().contains(QRegularExpression(u"\\b7\\s+Sykehus"_s)));
}

// Adds a company through a view of its own, so that the current record of dm.FirmaTable is not
// what gets edited. A failed ASSERT in here leaves just this function, not the test that called
// it.
void company(TDataFiler& dm, double number, const QString& name, const QString& address)
{
    auto view = rules::openOwnView(dm.FirmaTable, QString(), {}, true);
    ASSERT_TRUE(view->append());
    view->setValue(u"Nr"_s, number);
    view->setValue(u"Navn"_s, name);
    view->setValue(u"Gateadresse"_s, address);
    view->setValue(u"Telefon"_s, u"1234"_s);
    ASSERT_TRUE(view->post());
}

TEST_P(ProjectWindowTest, NewProjectFromTheNavigatorSurvivesTheDialog)
{
    project(1, {.name = u"Gammelt"_s});
    showForm();
    // The focus starts in the grid so that opening the dialog really moves it away. Losing focus
    // must not post or cancel the new, still empty record.
    form->grid()->setFocus();
    form->navigator()->button(TableNavigator::Insert)->click();
    TProsjektData* dialog = TProsjektData::instance();
    ASSERT_NE(dialog, nullptr);
    dialog->edit(u"PROSNAVN"_s)->setFocus();
    // Moving the focus within the dialog must leave the insert open as well.
    EXPECT_EQ(dm->ProsjektTable.state(), table::TableState::Insert);
    QTest::keyClicks(dialog->edit(u"PROSJEKTNR"_s), u"2"_s);
    QTest::keyClicks(dialog->edit(u"PROSNAVN"_s), u"Nytt"_s);
    // F3 saves from inside the field being typed in, so the text of that field has to reach the
    // record before the post.
    QTest::keyClick(dialog->edit(u"PROSNAVN"_s), Qt::Key_F3);
    EXPECT_EQ(dm->ProsjektTable.state(), table::TableState::Browse);
    EXPECT_EQ(dm->ProsjektTable.recordCount(), 2);
    // The typed values must have gone into a new record and not into the project that was current
    // before.
    ASSERT_TRUE(gotoProject(1));
    EXPECT_EQ(dm->ProsjektTable.field(u"PROSNAVN"_s).asString(), u"Gammelt"_s);
}

TEST_P(ProjectWindowTest, CustomerLookupCopiesOnlyWhileEditingAndOnlyOnAChange)
{
    company(*dm, 10, u"Nordvik kommune"_s, u"Rådhuset"_s);
    company(*dm, 11, u"Nordvik kommune"_s, u"Havna 2"_s); // the same name, another company
    project(1, {.name = u"Skole"_s});
    showForm();
    TProsjektData* dialog = form->showProjectDialog();
    QComboBox* lookup = dialog->customerLookup();
    // The entries are found by company number. Both companies carry the same name, so a search by
    // text couldn't tell them apart.
    const int second = lookup->findData(11.0);
    ASSERT_GT(second, 0);

    // Choosing an entry while browsing must not start an edit by itself.
    dialog->customerChosen(second); // browsing: nothing changes
    EXPECT_EQ(dm->ProsjektTable.state(), table::TableState::Browse);
    EXPECT_EQ(dm->ProsjektTable.field(u"NR"_s).asFloat(), 0);

    ASSERT_TRUE(tableops::editRecord(dm->ProsjektTable));
    dialog->customerChosen(second);
    EXPECT_EQ(dm->ProsjektTable.field(u"NR"_s).asFloat(), 11);
    EXPECT_EQ(dm->ProsjektTable.field(u"ADRESSE"_s).asString(), u"Havna 2"_s);
    EXPECT_EQ(dm->ProsjektTable.field(u"TELEFON"_s).asString(), u"1234"_s);
    // A site address typed on the site page survives choosing the same company again.
    dm->ProsjektTable.setValue(u"ADRESSE"_s, u"Byggeplassen"_s);
    // The number is 11 already, so nothing is copied and the typed address stays.
    dialog->customerChosen(second);
    EXPECT_EQ(dm->ProsjektTable.field(u"ADRESSE"_s).asString(), u"Byggeplassen"_s);
    // A real change from 11 to 10 copies the company's data again and replaces the typed address.
    dialog->customerChosen(lookup->findData(10.0));
    EXPECT_EQ(dm->ProsjektTable.field(u"NR"_s).asFloat(), 10);
    EXPECT_EQ(dm->ProsjektTable.field(u"ADRESSE"_s).asString(), u"Rådhuset"_s);
    ASSERT_TRUE(tableops::saveRecord(dm->ProsjektTable));
}

TEST_P(ProjectWindowTest, DialogPercentagesNeverDivideByZero)
{
    project(1, {.name = u"Skole"_s});
    table::Table& p = dm->ProsjektTable;
    p.edit();
    p.setValue(u"SUMTIMER"_s, 120);
    p.setValue(u"CALTIMER"_s, 100);
    ASSERT_TRUE(p.post());
    showForm();
    TProsjektData* dialog = form->showProjectDialog();
    // 120 hours used of 100 calculated gives 120.0%. Rest and invoiced amounts are still zero, so
    // the profit percentage has no divisor and shows 0.0%.
    EXPECT_EQ(dialog->hoursPercent()->text(), u"120.0%"_s);
    EXPECT_EQ(dialog->profitPercent()->text(), u"0.0%"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Prosjekt 1 Skole"_s);
    p.edit();
    p.setValue(u"CALTIMER"_s, 0);
    ASSERT_TRUE(p.post());
    // The change was made in the table, behind the dialog, so the fields are loaded again before
    // they are read.
    dialog->binder()->load();
    EXPECT_EQ(dialog->hoursPercent()->text(), u"0%"_s);

    // A part with just a number and a text: its calculated figures are empty, so the percentages
    // below have nothing to divide by.
    add(dm->SystemTable, [](table::Table& t) {
        t.setValue(u"SYSTEMNR"_s, 1);
        t.setValue(u"TEKST"_s, u"Kabling"_s);
    });
    TSystemDataForm* part = TSystemDataForm::open(*dm, dialog);
    for (const QString& cell :
         {u"TimeProsent"_s, u"VareProsent"_s, u"FakturaProsent"_s, u"DiverseProsent"_s, u"UtfaktProsent"_s})
        EXPECT_EQ(part->edit(cell)->text(), u"0%"_s) << cell.toStdString();
    EXPECT_EQ(part->edit(u"BeregnetFortjeneste"_s)->text(), u"kr       0.00"_s);
    EXPECT_EQ(part->windowTitle(), u"Prosjekt 1 Skole, del 1 Kabling"_s);
}

// Hours are booked in TidTable, and the update buttons bring them into the stored sums. The
// booking names both project 1 and part 1, so the same 8 hours must turn up in the project dialog
// and in the part dialog.
TEST_P(ProjectWindowTest, OppdaterSumsTheHoursIntoThePartAndTheProject)
{
    employee(u"OLA"_s, u"Ola Nordmann"_s, u"3"_s, 200);
    project(1, {.name = u"Skole"_s});
    add(dm->SystemTable, [](table::Table& t) {
        t.setValue(u"SYSTEMNR"_s, 1);
        // Ten calculated hours give the part's percentage its divisor: 8 / 10 = 80.0%.
        t.setValue(u"CALARBEID"_s, 10);
    });
    add(dm->TidTable, [](table::Table& t) {
        t.setValue(u"DATO"_s, day(2026, 3, 2));
        t.setValue(u"INITIALER"_s, u"OLA"_s);
        t.setValue(u"PROSJEKTNR"_s, 1);
        t.setValue(u"SYSTEMNR"_s, 1);
        t.setValue(u"TIMER"_s, 8);
    });
    showForm();
    ASSERT_TRUE(gotoProject(1));
    TProsjektData* dialog = form->showProjectDialog();
    dialog->findChild<QPushButton*>(u"KalkKnapp"_s)->click();
    EXPECT_EQ(dm->ProsjektTable.field(u"SUMTIMER"_s).asFloat(), 8);
    EXPECT_EQ(dialog->edit(u"SUMTIMER"_s)->text(), u"8"_s);
    // The button must post what it has summed; an edit left open would lead to a question about
    // saving later on.
    EXPECT_EQ(dm->ProsjektTable.state(), table::TableState::Browse);

    TSystemDataForm* part = TSystemDataForm::open(*dm, dialog);
    part->findChild<QPushButton*>(u"KalkKnapp"_s)->click();
    EXPECT_EQ(dm->SystemTable.field(u"ARBEID"_s).asFloat(), 8);
    EXPECT_EQ(part->edit(u"TimeProsent"_s)->text(), u" 80.0%"_s);
}

TEST_P(ProjectWindowTest, ClosingTheDialogAsksAboutAnEditedPart)
{
    project(1, {.name = u"Skole"_s});
    showForm();
    add(dm->SystemTable, [](table::Table& t) { t.setValue(u"SYSTEMNR"_s, 1); });
    TProsjektData* dialog = form->showProjectDialog();
    // The edit is made in the parts table while the project table is only browsed. The project
    // dialog has to look at both when it closes.
    ASSERT_TRUE(tableops::editRecord(dm->SystemTable));
    dm->SystemTable.setValue(u"TEKST"_s, u"Endret"_s);
    // Yes means that the changed text is posted, not dropped, as the last lines check.
    script.yes();
    dialog->close();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked().front().texts.contains(u"Data er endret, vil du lagre endringer"_s));
    EXPECT_EQ(dm->SystemTable.state(), table::TableState::Browse);
    EXPECT_EQ(dm->SystemTable.field(u"TEKST"_s).asString(), u"Endret"_s);
}

TEST_P(ProjectWindowTest, StaffRegisterIsReadOnlyUntilUnlocked)
{
    employee(u"OLA"_s, u"Ola Nordmann"_s, u"3"_s, 200);
    // The read-only mode is set before the window shows, so that unlocking has something to
    // change.
    ASSERT_TRUE(tableops::openTableInMode(dm->PersonTable, tableops::ReadOnlyMode));
    showForm();
    int unlocks = 0;
    // Stands in for the program's way of unlocking: it counts the calls and opens the table for
    // writing without asking.
    TPersonform::setUnlock([&unlocks](table::Table& staff, QWidget*) {
        ++unlocks;
        return tableops::openTableInMode(staff, tableops::ReadWriteMode);
    });
    steps.push_back([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Personal"_s);
        EXPECT_TRUE(dm->PersonTable.isReadOnly());
        auto* lock = d.findChild<QToolButton*>(u"LaasKnapp"_s);
        lock->click();
        EXPECT_FALSE(dm->PersonTable.isReadOnly());
        // The text names what the next click does, so an unlocked register offers to lock.
        EXPECT_EQ(lock->text(), u"&Lås"_s);
        return int(QDialog::Accepted);
    });
    action(u"Personal"_s)->trigger();
    EXPECT_EQ(unlocks, 1);
    // The function refers to a local counter and is kept outside the form, so it has to be removed
    // before the test ends.
    TPersonform::setUnlock({});
}

TEST_P(ProjectWindowTest, DocumentsAndPicturesOfThisProjectAndOfAll)
{
    project(1, {.name = u"Skole"_s});
    project(2, {.name = u"Kirke"_s});
    // One document for each project, so the register must show one when opened from project 1 and
    // two when opened from the main window.
    for (double n : {1.0, 2.0})
        add(dm->DokumentTable, [n](table::Table& t) {
            t.setValue(u"PROSJEKTNR"_s, n);
            t.setValue(u"TEKST"_s, u"Tegning "_s + QString::number(n));
        });
    ASSERT_TRUE(tableops::openTable(dm->BildeTable));
    // The only picture belongs to project 2, so the album of project 1 has to be empty.
    add(dm->BildeTable, [](table::Table& t) {
        t.setValue(u"prosjektnr"_s, 2);
        t.setValue(u"Tekst"_s, u"Kirketårnet"_s);
    });
    // The registers as the program installs them.
    struct Reset
    {
        // The openers are shared by the whole program and capture this test. A destructor puts
        // them back even when a failed ASSERT leaves the test early.
        ~Reset() { windowOpeners() = WindowOpeners(); }
    } reset;
    windowOpeners().documentRegister = [this](const QString& caption, QWidget* parent) {
        TDokumentForm::open(*dm, parent, caption);
    };
    windowOpeners().pictureRegister = [this](const QString& caption, QWidget* parent) {
        TBildeDialog::open(*dm, parent, caption);
    };
    showForm();
    ASSERT_TRUE(gotoProject(1));
    TProsjektData* dialog = form->showProjectDialog();
    steps.push_back([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Dokumenter til prosjekt 1  Skole"_s);
        EXPECT_EQ(dm->DokumentTable.recordCount(), 1);
        // Search in the register: a text that is not there ends on the last document and says so.
        steps.push_front([](QDialog& let) {
            static_cast<TLetForm&>(let).letEdit()->setText(u"FINNES IKKE"_s);
            return int(TLetForm::FinnForste);
        });
        // Answers the message that the text was not found; it is the one question counted after
        // the click.
        script.ok();
        static_cast<RegisterWindow&>(d).LetKnappClick();
        return int(QDialog::Accepted);
    });
    dialog->findChild<QToolButton*>(u"DokumentKnapp"_s)->click();
    EXPECT_EQ(script.asked().size(), 1);
    dialog->findChild<QToolButton*>(u"Bildeknapp"_s)->click();
    // The picture window needs no step, as it is not run as a modal dialog; it is still there as a
    // child of the form after the click.
    ASSERT_NE(form->findChild<TBildeDialog*>(), nullptr);
    EXPECT_EQ(form->findChild<TBildeDialog*>()->windowTitle(), u"Bilder til 1 Skole"_s);
    EXPECT_EQ(dm->BildeTable.filter(), u"prosjektnr=1"_s);
    EXPECT_EQ(dm->BildeTable.recordCount(), 0);

    steps.push_back([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Dokumenter"_s);
        // Opening the register for all projects must remove the filter that the project dialog had
        // set.
        EXPECT_EQ(dm->DokumentTable.recordCount(), 2);
        return int(QDialog::Accepted);
    });
    action(u"Dokumentregister"_s)->trigger();
}

TEST_P(ProjectWindowTest, TheDialogsButtonsAndMenuItemsOpenTheRegistersOfTheCurrentProject)
{
    project(1, {.name = u"Skole"_s});
    project(2, {.name = u"Kirke"_s});
    ASSERT_TRUE(tableops::openTable(dm->BildeTable));
    for (double n : {1.0, 2.0}) {
        add(dm->DokumentTable, [n](table::Table& t) { t.setValue(u"PROSJEKTNR"_s, n); });
        add(dm->BildeTable, [n](table::Table& t) { t.setValue(u"prosjektnr"_s, n); });
    }
    QStringList opened;
    struct Reset
    {
        ~Reset() { windowOpeners() = WindowOpeners(); }
    } reset;
    // Notes the caption together with the filter at the moment the register opens. This shows that
    // the caller sets the filter first and doesn't rely on the register to do it.
    const auto record = [&opened](const QString& caption, const table::Table& t) {
        opened << caption + u" | "_s + t.filter();
    };
    windowOpeners().documentRegister = [&](const QString& caption, QWidget*) {
        record(caption, dm->DokumentTable);
    };
    windowOpeners().pictureRegister = [&](const QString& caption, QWidget*) {
        record(caption, dm->BildeTable);
    };
    windowOpeners().postingsAll = [&opened](QWidget*) { opened << u"postingsAll"_s; };
    showForm();
    ASSERT_TRUE(gotoProject(1));
    TProsjektData* dialog = form->showProjectDialog();
    // The buttons are tried on project 1 and the menu items on project 2, so a value kept from the
    // first round would show up in the second.
    for (const QString& name : {u"DokumentKnapp"_s, u"Bildeknapp"_s}) {
        auto* b = dialog->findChild<QToolButton*>(name);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    // The dialog stays open while the project changes, so its menu items must read the current
    // project when they are triggered.
    ASSERT_TRUE(gotoProject(2));
    dialog->findChild<QAction*>(u"Dokumenter"_s)->trigger();
    dialog->findChild<QAction*>(u"Bildealbum"_s)->trigger();
    // The order is that of the clicks. The document captions have two spaces between number and
    // name, the picture captions one.
    EXPECT_EQ(opened, (QStringList{u"Dokumenter til prosjekt 1  Skole | PROSJEKTNR=1"_s,
                                   u"Bilder til 1 Skole | prosjektnr=1"_s,
                                   u"Dokumenter til prosjekt 2  Kirke | PROSJEKTNR=2"_s,
                                   u"Bilder til 2 Kirke | prosjektnr=2"_s}));

    // The main window's "P&osteringsliste" is its postings button.
    opened.clear();
    QAction* postings = action(u"Posteringsliste"_s);
    EXPECT_TRUE(postings->isEnabled());
    postings->trigger();
    EXPECT_EQ(opened, QStringList{u"postingsAll"_s});
}

TEST_P(ProjectWindowTest, ARecordChangedElsewhereStopsASearchOrListWithAMessage)
{
    project(1, {.name = u"Skole"_s});
    project(2, {.name = u"Kirke"_s});
    showForm();
    ASSERT_TRUE(gotoProject(1));
    // The user edits project 1 while another user saves a change to it: moving on must post first.
    ASSERT_TRUE(test::editWhileChangedElsewhere(dm->ProsjektTable, u"PROSJEKTNR=1"_s, u"PROSNAVN"_s,
                                                u"Skolen"_s, u"Skole B"_s));
    // With a text already stored, the search for the next hit opens no dialog. KIRKE is found in
    // project 2, so the search has to leave the edited project 1.
    setLastSearchText(u"KIRKE"_s);
    struct Case
    {
        const char16_t* item;
        const char16_t* failure;
        bool asksToRecompute;
    };
    // Each of the three items has to move through the list and so tries to post the edit first,
    // which fails. The list with accounts also asks about a recompute before it gets that far.
    for (const Case& c : {Case{u"NesteForekomst", u"Kan ikke lete i prosjektene", false},
                          Case{u"PopupProsjektliste", u"Kan ikke skrive ut prosjektlisten", false},
                          Case{u"PopupListeMedRegnskap", u"Kan ikke skrive ut prosjektregnskapet", true}}) {
        const QString item = QString::fromUtf16(c.item);
        SCOPED_TRACE(item.toStdString());
        // Answers are used in the order they were queued, so the one for the recompute comes
        // before the OK for the error message.
        if (c.asksToRecompute)
            script.no();
        script.ok();
        // The list of questions grows from case to case, so the count is compared with its size
        // before this one: one more, or two with the recompute question.
        const qsizetype before = script.asked().size();
        action(item)->trigger();
        ASSERT_EQ(script.asked().size(), before + (c.asksToRecompute ? 2 : 1));
        EXPECT_TRUE(script.asked().last().texts.join(u'|').contains(QString::fromUtf16(c.failure)))
            << script.asked().last().texts.join(u'|').toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(dm->ProsjektTable.isEditing()) << "the user's edit is kept";
        EXPECT_EQ(dm->ProsjektTable.field(u"PROSNAVN"_s).asString(), u"Skolen"_s);
        // A print job that stops halfway has to be closed, or the next case would find it still in
        // progress.
        EXPECT_FALSE(prnproc().jobInProgress()) << "no half-built list is left open";
    }
    // The edit is still open and couldn't be posted, so it is cancelled before the fixture takes
    // the table down.
    ASSERT_TRUE(tableops::cancelRecord(dm->ProsjektTable));
}

// Makes pictures of the windows filled with the demo firm, built for a fixed date. Beyond filling
// the firm it checks no values, so a change in layout shows in the pictures and not as a failed
// test.
TEST_P(ProjectWindowTest, ScreenshotsWithTheDemoFirm)
{
    ASSERT_TRUE(rules::fillDemoFirm(*dm, QDate(2026, 12, 1)));
    showForm();
    button(u"SorterPanelKnapp"_s)->click();
    button(u"VerktoyKnapp"_s)->click();
    screenshot(*form, u"prosjekt-list"_s, ScreenFit::Fill);
    TProsjektData* dialog = form->showProjectDialog();
    // The page must be chosen before the picture is taken, since a tab widget shows one page at a
    // time.
    for (int page : {0, 3, 4}) {
        dialog->pages()->setCurrentIndex(page);
        screenshot(*dialog, u"prosjektdata-"_s + QString::number(page), ScreenFit::Fit);
    }
    // Opened on the part that is current in dm, with the project dialog as its parent, just as in
    // the tests above.
    TSystemDataForm* part = TSystemDataForm::open(*dm, dialog);
    for (int page : {0, 1}) {
        part->pages()->setCurrentIndex(page);
        screenshot(*part, u"prosjektdel-"_s + QString::number(page), ScreenFit::Fit);
    }
}

TAV_RULES_BACKENDS(ProjectWindowTest);

} // namespace
