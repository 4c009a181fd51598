/*
 * Drives the equipment list and its data dialog as a user would, with clicks, typed keys and menu
 * actions, and checks the tables, filters, captions and stored window records that result. The two
 * windows share the current record of one equipment table, so a test places that record first and
 * then acts. Other windows are reached through global opener hooks, which the fixture replaces
 * with recorders that write to a list of names. Questions to the user are answered from a script
 * whose answers must be queued before the action that asks. Windows are destroyed by deferred
 * deletion, so a test flushes those events before it checks that one is gone.
 */
#include "core/searchtext.h"
#include "data/rules/demofirm.h"
#include "data/rules/lastentry.h"
#include "equipment/utstyrdata.h"
#include "equipment/utstyrvindu.h"
#include "print/prnproc.h"
#include "projects/prosjektform.h"
#include "projects/registers.h"
#include "support/changedelsewhere.h"
#include "widgets/letform.h"
#include "widgets/recordbinder.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowopeners.h"

#include "equipmentfixture.h"
#include "support/testfiles.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// Gives each test five equipment items and recording hooks in place of the other windows. Tests
// compare the recorded names with the order of their clicks.
class EquipmentWindowTest : public EquipmentTest
{
protected:
    void SetUp() override
    {
        EquipmentTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it touches tables that may not be there.
        if (IsSkipped())
            return;
        // The hooks are global, so they start empty here. A hook that stays unset is itself a
        // case, tested with the buttons that are disabled.
        windowOpeners() = WindowOpeners();
        WindowOpeners& o = windowOpeners();
        // The returned lambda takes any arguments, so one recorder fits hooks with different
        // signatures.
        const auto record = [this](const QString& name) {
            return [this, name](auto&&...) { opened << name; };
        };
        o.timeEntry = record(u"timeEntry"_s);
        o.timeGeneral = record(u"timeGeneral"_s);
        // Also notes the item that is current when the hook runs, which proves that the caller
        // left the table on the right record.
        o.timeForEquipment = [this](QWidget*) {
            opened << u"timeForEquipment "_s + dm->Utstyrtable.field(u"UTSTYRNR"_s).asString();
        };
        o.postingsForEquipment = record(u"postingsForEquipment"_s);
        o.goodsForEquipment = record(u"goodsForEquipment"_s);
        o.documentRegister = [this](const QString& caption, QWidget*) {
            opened << u"documents "_s + caption;
        };
        o.pictureRegister = [this](const QString& caption, QWidget*) { opened << u"pictures "_s + caption; };
        o.standardJobs = record(u"standardJobs"_s);
        // The items are chosen for the selections below: 11 is part 2 of item 10, while 12 and 13
        // share supplier 6. Item 14 has the same supplier name but number 5, so a selection made
        // by name instead of number would wrongly include it.
        item(10, {.name = u"Hovedtavle"_s});
        item(11, {.name = u"Pumpe"_s, .owner = 10, .part = 2});
        item(12, {.name = u"Vifte"_s, .supplier = 6, .supplierName = u"Elektro AS"_s});
        item(13, {.name = u"Motor"_s, .supplier = 6, .supplierName = u"Elektro AS"_s});
        item(14, {.name = u"Ventil"_s, .supplier = 5, .supplierName = u"Elektro AS"_s});
        // The expected item lists are written in ascending number, which this index provides.
        ASSERT_TRUE(tableops::setIndex(dm->Utstyrtable, u"UTSTYRNR"_s));
    }
    void TearDown() override
    {
        // The dialog goes before the list it was opened from. Both may be gone already: instance()
        // is then null, and deleting a null pointer does nothing.
        if (TUtstyrData* dialog = TUtstyrData::instance())
            delete dialog;
        delete list;
        // The recorders hold a pointer to this fixture, so they must not outlive it in the global
        // hooks.
        windowOpeners() = WindowOpeners();
        EquipmentTest::TearDown();
    }

    // Opens the list on the current tables and keeps it for the test and for TearDown. Tests call
    // it again after closing or deleting the window to see what a new one reads at its start.
    TUtstyrVindu* showList()
    {
        list = TUtstyrVindu::open(*dm);
        return list;
    }
    // Double-clicks the grid cell of an item's field.
    void doubleClick(double number, const QString& field)
    {
        // The table must stand on the item first, since the row of the cell is taken from the
        // table's current row. The handler is then called directly with that cell, so no mouse
        // position is involved.
        ASSERT_TRUE(gotoItem(number));
        TableGrid* grid = list->grid();
        const QModelIndex cell =
            grid->tableModel()->index(dm->Utstyrtable.currentRow(), grid->tableModel()->columnOf(field));
        grid->setCurrentIndex(cell);
        list->DBGrid1DblClick(cell);
    }
    // Returns the free part of a stored window record. The list keeps its two panel flags there as
    // letters: "JN" means navigation panel shown, quick buttons hidden.
    static QString diverseOf(const QString& record)
    {
        return settings().restoreWindowRecord(record, QRect(0, 0, 100, 100), QSize(1366, 768), 255).diverse;
    }
    static QString diverseOfTheRecord() { return diverseOf(u"UTSTYRVINDU"_s); }

    // Becomes null by itself when the window is destroyed, which lets a test check that closing
    // really deleted it.
    QPointer<TUtstyrVindu> list;
    // What the recording hooks have noted, in the order they were called.
    QStringList opened;
};

TEST_P(EquipmentWindowTest, PanelFlagsComeFromTheWindowRecordAndGoBackToIt)
{
    // A first start without a record shows both panels hidden.
    showList();
    EXPECT_EQ(list->windowTitle(), u"Utstyrliste"_s);
    EXPECT_EQ(appState().programPart, u"Ziroro ze Vudezedodez"_s);
    EXPECT_FALSE(list->navigationPanel()->isVisible());
    EXPECT_FALSE(list->quickButtonRow()->isVisible());
    EXPECT_TRUE(test::logLines().last().endsWith(u"PROGRAMVINDU: Utstyrliste åpnes av TESTER"_s));

    const struct
    {
        bool first, second;
        const char16_t* stored;
    } cases[] = {{true, false, u"JN"}, {false, true, u"NJ"}, {true, true, u"JJ"}, {false, false, u"NN"}};
    for (const auto& c : cases) {
        // Sets the opposite state first, because trigger() flips a checkable action. For the case
        // "JN" the action is set to unchecked and the trigger leaves it checked, so the handler
        // runs in every case, even when the wanted state was already there.
        list->action(u"Navigeringspanel"_s)->setChecked(!c.first);
        list->action(u"Navigeringspanel"_s)->trigger();
        list->action(u"Hurtigknapperad"_s)->setChecked(!c.second);
        list->action(u"Hurtigknapperad"_s)->trigger();
        list->close();
        // No event loop is running here, so the deletion that closing asks for has to be delivered
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(list); // destroyed when closed
        EXPECT_EQ(diverseOfTheRecord(), QString::fromUtf16(c.stored));
        // A new window has only the stored record to go by, so this closes the circle from flags
        // to record and back.
        showList();
        EXPECT_EQ(list->navigationPanel()->isVisible(), c.first) << diverseOfTheRecord().toStdString();
        EXPECT_EQ(list->quickButtonRow()->isVisible(), c.second) << diverseOfTheRecord().toStdString();
    }
}

TEST_P(EquipmentWindowTest, DoubleClicksSelectAnItemsFamilyOrASuppliersEquipment)
{
    showList();
    // Each row names the item and field double-clicked, then the caption and items expected. The
    // number selects the item and those it owns, so 11 alone gives just itself. LINKUTSTYR selects
    // from the owner instead, so the same item 11 gives 10 and 11. NAVN selects by supplier number
    // and leaves out 14. PLASSERING has no selection of its own and leaves all five showing.
    const struct
    {
        double item;
        const char16_t* field;
        const char16_t* caption;
        QList<int> shown;
    } cases[] = {
        {10, u"UTSTYRNR", u"Utstyr 10 med delkomponenter", {10, 11}},
        {11, u"LINKUTSTYR", u"Utstyr 10 med delkomponenter", {10, 11}},
        {11, u"UTSTYRNR", u"Utstyr 11 med delkomponenter", {11}},
        {12, u"NAVN", u"Utstyr levert av Elektro AS", {12, 13}},
        {12, u"PLASSERING", u"Utstyrliste", {10, 11, 12, 13, 14}},
    };
    for (const auto& c : cases) {
        // Lifts the selection of the previous case, or the next item might not be found: after the
        // third case only 11 is shown, and the fourth starts from 12.
        tableops::attempt(dm->Utstyrtable, QString(), [&] { dm->Utstyrtable.setFiltered(false); });
        doubleClick(c.item, QString::fromUtf16(c.field));
        EXPECT_EQ(list->windowTitle(), QString::fromUtf16(c.caption));
        EXPECT_EQ(shownItems(), c.shown) << QString::fromUtf16(c.caption).toStdString();
    }
    // The menu: "Tilhørende utstyr" is then checked, "Alle" shows everything again.
    ASSERT_TRUE(gotoItem(10));
    list->action(u"TilhorendeUtstyr"_s)->trigger();
    EXPECT_EQ(shownItems(), (QList<int>{10, 11}));
    list->action(u"Alle"_s)->trigger();
    EXPECT_EQ(list->windowTitle(), u"Utstyrsliste"_s);
    EXPECT_EQ(shownItems(), (QList<int>{10, 11, 12, 13, 14}));
    // None of these selections may put a question to the user, since no record was being edited.
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_P(EquipmentWindowTest, SearchWithTheDialogAndOnWithoutIt)
{
    // A second item containing the search text, so that the search for the next occurrence has
    // somewhere to go after 11.
    item(15, {.name = u"Pumpe reserve"_s});
    showList();
    ASSERT_TRUE(gotoItem(10));
    // The step has to be queued before the button is clicked, because it runs inside the dialog
    // that the click opens. Its return value acts as the button chosen there.
    steps.push_back([](QDialog& d) {
        static_cast<TLetForm&>(d).letEdit()->setText(u"pumpe"_s);
        return int(TLetForm::FinnForste);
    });
    list->LetKnappClick();
    // From item 10 the first hit is 11, "Pumpe", and the next is 15, "Pumpe reserve". The text was
    // typed in small letters, so the search ignores case, and it is remembered in capitals.
    EXPECT_EQ(dm->Utstyrtable.field(u"UTSTYRNR"_s).asInteger(), 11);
    list->action(u"NesteForekomst"_s)->trigger();
    EXPECT_EQ(dm->Utstyrtable.field(u"UTSTYRNR"_s).asInteger(), 15);
    EXPECT_EQ(lastSearchText(), u"PUMPE"_s);
}

TEST_P(EquipmentWindowTest, RefreshAndConnectAskAboutAnUnsavedEditFirst)
{
    showList();
    Table& t = dm->Utstyrtable;
    ASSERT_TRUE(gotoItem(10));

    // First round, answered no: the refresh goes ahead, the table is open afterwards and the typed
    // name is gone.
    ASSERT_TRUE(tableops::editRecord(t));
    t.setValue(u"KOMPONENT"_s, u"Tavle endret"_s);
    script.no();
    list->action(u"FriskOpp"_s)->trigger();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().last().texts.join(u" "_s), u"Data er endret, vil du lagre endringer"_s);
    EXPECT_TRUE(t.isOpen());
    ASSERT_TRUE(gotoItem(10));
    EXPECT_EQ(t.field(u"KOMPONENT"_s).asString(), u"Hovedtavle"_s);

    // Second round, answered yes: the edit must be saved before a database is chosen, because the
    // choice would otherwise be made with a record still open.
    ASSERT_TRUE(tableops::editRecord(t));
    t.setValue(u"KOMPONENT"_s, u"Tavle lagret"_s);
    script.yes();
    bool chosen = false;
    // Takes the place of the database choice. It checks that the edit has ended by the time it is
    // called, and its false means that nothing was chosen, so the same table can be read again
    // below.
    tableops::tableWindows().chooseDatabase = [&](Table& chosenFor) {
        chosen = true;
        EXPECT_FALSE(chosenFor.isEditing());
        return false;
    };
    list->action(u"KobleTilDatabase"_s)->trigger();
    EXPECT_TRUE(chosen);
    // The hook refers to a local variable of this test, so it must be removed before the test
    // returns.
    tableops::tableWindows().chooseDatabase = nullptr;
    // The script keeps its questions from both rounds, hence two in all and one new.
    ASSERT_EQ(script.asked().size(), 2);
    ASSERT_TRUE(gotoItem(10));
    EXPECT_EQ(t.field(u"KOMPONENT"_s).asString(), u"Tavle lagret"_s);
}

TEST_P(EquipmentWindowTest, ANewHoursEntryFromAnItemCarriesItsPart)
{
    showList();
    ASSERT_TRUE(gotoItem(11));
    // The recorder opens no window, so the new hours record stays in insert state and its fields
    // can be read here. Item 11 and part 2 come from the current equipment, and the project stays
    // 0.
    list->button(u"SpeedButton2"_s)->click();
    EXPECT_EQ(opened, QStringList{u"timeEntry"_s});
    Table& hours = dm->TidTable;
    ASSERT_EQ(hours.state(), table::TableState::Insert);
    EXPECT_EQ(hours.field(u"UTSTYRNR"_s).asInteger(), 11);
    EXPECT_EQ(hours.field(u"UTSTYRDEL"_s).asInteger(), 2);
    EXPECT_EQ(hours.field(u"PROSJEKTNR"_s).asInteger(), 0);
    // The entry is about equipment, so the equipment number is shown and the project number
    // hidden.
    EXPECT_TRUE(hours.field(u"UTSTYRNR"_s).isVisible());
    EXPECT_FALSE(hours.field(u"PROSJEKTNR"_s).isVisible());
    // Ends the insert that the button started, so no unsaved record is left for the teardown.
    ASSERT_TRUE(tableops::cancelRecord(hours));
}

TEST_P(EquipmentWindowTest, TheWindowsOfOneItemNeedItsNumber)
{
    // One document and one picture for each of two items. A count of 1 further down therefore
    // proves that the filter keeps out those of item 12.
    for (double e : {11.0, 12.0}) {
        add(dm->DokumentTable, [e](Table& t) { t.setValue(u"UTSTYRNR"_s, e); });
        add(dm->BildeTable, [e](Table& t) { t.setValue(u"utstyrnr"_s, e); });
    }
    showList();
    ASSERT_TRUE(gotoItem(11));
    TUtstyrData* dialog = TUtstyrData::open(*dm, list);
    for (const char16_t* b : {u"TimeKnapp", u"KontoKnapp", u"VareKnapp", u"DokumentKnapp", u"Bildeknapp"})
        dialog->button(QString::fromUtf16(b))->click();
    // The order follows the clicks above, and the captions carry the number and name of the item.
    EXPECT_EQ(opened, (QStringList{u"timeForEquipment 11"_s, u"postingsForEquipment"_s,
                                   u"goodsForEquipment"_s, u"documents Dokumenter til utstyr 11  Pumpe"_s,
                                   u"pictures Bilder til 11 Pumpe"_s}));
    EXPECT_EQ(dm->DokumentTable.filter(), u"UTSTYRNR=11"_s);
    EXPECT_EQ(dm->DokumentTable.recordCount(), 1);
    EXPECT_EQ(dm->BildeTable.filter(), u"utstyrnr=11"_s);
    EXPECT_EQ(dm->BildeTable.recordCount(), 1);

    // A new item is number 0 until one is typed: its windows would list all that has no equipment.
    opened.clear();
    // The unsaved item gives no number to filter on, so the click must end in a message and no
    // window may open.
    ASSERT_TRUE(tableops::insertRecord(dm->Utstyrtable));
    script.ok();
    dialog->button(u"TimeKnapp"_s)->click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().last().texts.join(u" "_s), u"Utstyrnummer mangler"_s);
    ASSERT_TRUE(tableops::cancelRecord(dm->Utstyrtable));
}

TEST_P(EquipmentWindowTest, TheJobsFollowTheNumberTypedInTheDialog)
{
    // The job number is ten times the item number: job 110 belongs to item 11 and job 120 to item
    // 12, so a shown job tells whose list it is.
    for (double e : {11.0, 12.0})
        job(e, e * 10);
    showList();
    ASSERT_TRUE(gotoItem(11));
    TUtstyrData* dialog = TUtstyrData::open(*dm, list);
    EXPECT_EQ(shownJobs(), QList<int>{110});
    QLineEdit* number = dialog->edit(u"UTSTYRNR"_s);
    number->setFocus();
    // With the old number selected the typed digits replace it. Otherwise "12" would be added to
    // the 11 already there.
    number->selectAll();
    QTest::keyClicks(number, u"12"_s);
    // The typed number is not saved yet: the table is still in edit state, and the jobs already
    // follow the field.
    EXPECT_EQ(dm->Utstyrtable.state(), table::TableState::Edit);
    EXPECT_EQ(shownJobs(), QList<int>{120});
    // The field now holds "12x", which is no number, so no jobs are shown, and nothing is asked
    // while the user is still typing.
    QTest::keyClicks(number, u"x"_s);
    EXPECT_EQ(shownJobs(), QList<int>{});
    EXPECT_TRUE(script.asked().isEmpty()); // no window at any keystroke
    // Given up, the edit leaves the jobs of the item again.
    dialog->findChild<TableNavigator*>()->button(TableNavigator::Cancel)->click();
    EXPECT_EQ(dm->Utstyrtable.state(), table::TableState::Browse);
    EXPECT_EQ(shownJobs(), QList<int>{110});

    // Opening the job list from the dialog must leave the job filter on the current item.
    dialog->button(u"JObbListeKnapp"_s)->click();
    EXPECT_EQ(opened, QStringList{u"standardJobs"_s});
    EXPECT_EQ(shownJobs(), QList<int>{110});
}

TEST_P(EquipmentWindowTest, TheSupplierLookupTakesTheCompanyByItsNumber)
{
    // Companies 5 and 6 have the same name on purpose. Item 12 belongs to 6, so a lookup by name
    // would stop at 5 and show the wrong company.
    company(5, u"Elektro AS"_s);
    company(6, u"Elektro AS"_s);
    company(7, u"Rør og Varme"_s);
    showList();
    ASSERT_TRUE(gotoItem(12));
    TUtstyrData* dialog = TUtstyrData::open(*dm, list);
    QComboBox* lookup = dialog->supplierLookup();
    EXPECT_EQ(lookup->currentData().toInt(), 6); // the item's own company, not the first of its name
    const int second = lookup->findData(5);
    ASSERT_GE(second, 0);
    // Setting the index from code does not emit the combo box's activated signal, so the handler
    // for a user's choice is called explicitly.
    lookup->setCurrentIndex(second);
    dialog->supplierChosen(second);
    ASSERT_TRUE(tableops::saveRecord(dm->Utstyrtable));
    // The number is checked in the table, the edit field and the lookup, since the three have to
    // agree after the save.
    EXPECT_EQ(dm->Utstyrtable.field(u"NR"_s).asInteger(), 5);
    EXPECT_EQ(dialog->edit(u"NR"_s)->text(), u"5"_s);
    EXPECT_EQ(lookup->currentData().toInt(), 5);
}

TEST_P(EquipmentWindowTest, TheDialogStoresItsPlaceAndAsksAboutAnUnsavedEdit)
{
    showList();
    ASSERT_TRUE(gotoItem(10));
    TUtstyrData* dialog = TUtstyrData::open(*dm, list);
    EXPECT_EQ(dialog->windowTitle(), u"Utstyr data"_s);
    QLineEdit* name = dialog->edit(u"KOMPONENT"_s);
    EXPECT_EQ(name->maxLength(), 40);
    // The keys are added after the existing text, so "Hovedtavle" becomes "Hovedtavle ny".
    name->setFocus();
    QTest::keyClicks(name, u" ny"_s);
    // Closing with an unsaved edit asks first. The yes is queued here, and the saved name is read
    // back from the table at the end.
    script.yes();
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TUtstyrData::instance());
    EXPECT_EQ(diverseOf(u"UTSTYRDATA"_s), u"J"_s);
    ASSERT_TRUE(gotoItem(10));
    EXPECT_EQ(dm->Utstyrtable.field(u"KOMPONENT"_s).asString(), u"Hovedtavle ny"_s);
}

TEST_P(EquipmentWindowTest, TheDialogOpensByKeyButtonAndLayout)
{
    showList();
    ASSERT_TRUE(gotoItem(11));
    list->grid()->setFocus();
    QTest::keyClick(list->grid(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(TUtstyrData::instance());
    EXPECT_EQ(TUtstyrData::instance()->edit(u"UTSTYRNR"_s)->text(), u"11"_s);
    // Removes the dialog, so that the one found after the next step must have been opened by that
    // step.
    delete TUtstyrData::instance();

    // "Ny (F4)" inserts, then shows the dialog on the new item.
    list->navigator()->button(TableNavigator::Insert)->click();
    EXPECT_EQ(dm->Utstyrtable.state(), table::TableState::Insert);
    ASSERT_TRUE(TUtstyrData::instance());
    EXPECT_EQ(TUtstyrData::instance()->edit(u"UTSTYRNR"_s)->text(), u"0"_s);
    ASSERT_TRUE(tableops::cancelRecord(dm->Utstyrtable));

    // List and dialog: the list across the top of the screen, the dialog below it at the right edge.
    list->button(u"DataKnapp"_s)->click();
    TUtstyrData* dialog = TUtstyrData::instance();
    const QRect area = list->screen()->availableGeometry();
    EXPECT_EQ(list->geometry().left(), area.left());
    EXPECT_EQ(list->geometry().top(), area.top());
    EXPECT_EQ(list->geometry().height(), area.height() - dialog->frameGeometry().height());
    EXPECT_EQ(dialog->frameGeometry().right(), area.right());
    EXPECT_EQ(dialog->frameGeometry().bottom(), area.bottom());
}

TEST_P(EquipmentWindowTest, LaterWindowsOpenOnceTheirHookIsInstalled)
{
    using Hook = std::function<void(QWidget*)> WindowOpeners::*;
    // Pairs each button with the hook that brings it to life, as a pointer to member, so the same
    // table serves to check the hook as missing and then to install it.
    const std::pair<const char16_t*, Hook> later[] = {
        {u"SpeedButton14", &WindowOpeners::taskList},
        {u"KalkisKnapp", &WindowOpeners::calculator},
        {u"SpeedButton3", &WindowOpeners::newPostingForEquipment}};
    showList();
    for (const auto& [name, hook] : later) {
        QToolButton* b = list->button(QString::fromUtf16(name));
        // Without a hook the button has nothing to open, so it must be disabled and say so in its
        // tooltip.
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolTip(), u"Kommer i en senere versjon"_s);
    }
    EXPECT_FALSE(list->action(u"OmProgrammet"_s)->isEnabled());
    // The hooks are installed between two windows, so the enabled buttons are checked on a list
    // opened with them in place.
    delete list;

    // The name is copied into a capture of its own, and the recorder writes the button's name so
    // that the result can be compared with the clicks.
    for (const auto& [name, hook] : later)
        windowOpeners().*hook = [this, caption = name](QWidget*) { opened << QString::fromUtf16(caption); };
    windowOpeners().aboutBox = [this](QWidget*) { opened << u"aboutBox"_s; };
    showList();
    ASSERT_TRUE(gotoItem(11));
    for (const auto& [name, hook] : later)
        list->button(QString::fromUtf16(name))->click();
    list->action(u"OmProgrammet"_s)->trigger();
    EXPECT_EQ(opened, (QStringList{u"SpeedButton14"_s, u"KalkisKnapp"_s, u"SpeedButton3"_s, u"aboutBox"_s}));
    // A new posting takes the item as its equipment context.
    EXPECT_EQ(rules::lastEntry().equipment, 11);
    EXPECT_EQ(rules::lastEntry().equipmentPart, 2);
}

TEST_P(EquipmentWindowTest, TheMainWindowOpensTheList)
{
    QStringList asked;
    // The hook is installed before the main window is created, and the menu action is expected to
    // be enabled and to call it exactly once.
    windowOpeners().equipmentList = [&asked](QWidget*) { asked << u"equipmentList"_s; };
    TProsjektForm main;
    main.setDataFiler(dm.get());
    QAction* opener = main.findChild<QAction*>(u"Utstyrsliste"_s);
    ASSERT_TRUE(opener);
    EXPECT_TRUE(opener->isEnabled());
    opener->trigger();
    EXPECT_EQ(asked, QStringList{u"equipmentList"_s});
}

TEST_P(EquipmentWindowTest, ClosingTheListClosesTheDialogWithWhatIsTypedThere)
{
    showList();
    ASSERT_TRUE(gotoItem(12));
    TUtstyrData* dialog = TUtstyrData::open(*dm, list);
    QLineEdit* place = dialog->edit(u"PLASSERING"_s);
    place->setFocus();
    QTest::keyClicks(place, u"Tak"_s);
    // One answer is queued for two windows closing. The list closes the dialog with it, and the
    // count of one question below shows that the user is not asked twice about the same edit.
    script.yes();
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TUtstyrData::instance());
    EXPECT_EQ(script.asked().size(), 1);
    ASSERT_TRUE(gotoItem(12));
    EXPECT_EQ(dm->Utstyrtable.field(u"PLASSERING"_s).asString(), u"Tak"_s);
}

TEST_P(EquipmentWindowTest, StaffInformationIsTheRegisterReadOnlyAndNotModal)
{
    // Opened without a parent window. The second call further down must return the same window
    // instead of making another.
    TPersonform* info = TPersonform::openInformation(*dm, nullptr);
    EXPECT_EQ(info->windowTitle(), u"Personal informasjon"_s);
    EXPECT_FALSE(info->isModal());
    EXPECT_TRUE(info->isVisible());
    // With the lock button hidden and no edit triggers on the grid, the user has no way to switch
    // editing on.
    EXPECT_FALSE(info->findChild<QToolButton*>(u"LaasKnapp"_s)->isVisible());
    EXPECT_EQ(info->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(TPersonform::openInformation(*dm, nullptr), info); // one at a time
    info->close();
    // Delivers the deletion now, so that the single window does not live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(EquipmentWindowTest, TheUpdateItemStartsTheUpdater)
{
    showList();
    // Only the log line is checked, as the sign that the update was begun.
    list->action(u"OppdaterProgrammet"_s)->trigger();
    EXPECT_TRUE(test::logLines().join(u'\n').contains(u"Starter oppdatering av programmet..."_s));
}

TEST_P(EquipmentWindowTest, AnItemChangedElsewhereStopsThePrintWithAMessage)
{
    showList();
    ASSERT_TRUE(gotoItem(10));
    // The user edits the item while another user saves a change to it: the list's walk must post first.
    ASSERT_TRUE(test::editWhileChangedElsewhere(dm->Utstyrtable, u"UTSTYRNR=10"_s, u"KOMPONENT"_s,
                                                u"Hovedtavla"_s, u"Tavle 1"_s));
    // Queued for the one message the failed print shows. The print must stop before the list is
    // walked, because moving on would have to save the edit that conflicts.
    script.ok();
    list->button(u"PrintKnapp"_s)->click();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked().last().texts.join(u'|').contains(u"Kan ikke skrive ut utstyrlisten"_s));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(dm->Utstyrtable.isEditing()) << "the user's edit is kept";
    EXPECT_FALSE(prnproc().jobInProgress()) << "no half-built list is left open";
    // The edit survived the failed print, so the test has to give it up itself.
    ASSERT_TRUE(tableops::cancelRecord(dm->Utstyrtable));
}

TEST_P(EquipmentWindowTest, ScreenshotsWithTheDemoFirm)
{
    // Takes away the fixture's items, so the pictures show the demo firm alone. The date given
    // below is fixed, which keeps the data from following today's date.
    dm->Utstyrtable.emptyTable();
    ASSERT_TRUE(rules::fillDemoFirm(*dm, QDate(2026, 12, 1)));
    // Must be stored before the list is opened, since the window reads its flags then. "JJ" shows
    // both panels in the picture.
    settings().storeWindowRecord(u"UTSTYRVINDU"_s, QRect(0, 0, 1000, 560), u"JJ"_s);
    showList();
    screenshot(*list, u"utstyrliste"_s, ScreenFit::Fill);
    ASSERT_TRUE(gotoItem(dm->Utstyrtable.field(u"UTSTYRNR"_s).asFloat()));
    TUtstyrData* dialog = TUtstyrData::open(*dm, list);
    // One picture for each of the two pages, numbered by the page index.
    for (int page : {0, 1}) {
        dialog->pages()->setCurrentIndex(page);
        screenshot(*dialog, u"utstyrdata-"_s + QString::number(page), ScreenFit::Fit);
    }
}

TAV_RULES_BACKENDS(EquipmentWindowTest);

} // namespace
