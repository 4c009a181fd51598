/*
 * Drives the company register window and the contacts dialog through their own widgets, found by
 * object name, and checks the result in the data module's tables. Window and test work on the same
 * tables, so moving to a company or filtering in a test changes what the window shows, and a
 * filter the window sets is visible to the test. Calls that would open other windows go through
 * the windowOpeners hooks, which two tests replace with recorders. Questions and messages are
 * answered from `script`, queued beforehand.
 */
#include "addressfixture.h"
#include "companies/firmadialog.h"
#include "companies/firmaform.h"
#include "companies/registerselections.h"
#include "core/searchtext.h"
#include "widgets/tablegrid.h"
#include "widgets/windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHoverEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

using namespace tav;
using namespace tav::test;

namespace {

class FirmadialogTest : public AddressTest
{
protected:
    // Lays the window out at the given size and lets pending events run, so the picture shows the
    // finished layout. A file is written only when TAV_SCREENSHOTS names a folder, which must
    // exist already; without it the resizing and layout still run.
    void screenshot(QWidget& w, const QSize& size, const QString& name)
    {
        w.resize(size);
        QCoreApplication::processEvents();
        const QString dir = qEnvironmentVariable("TAV_SCREENSHOTS");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(w.grab().save(dir + u'/' + name));
        }
    }
};

TEST_P(FirmadialogTest, SelectionsSearchAndTheAccountBook)
{
    TFirmadialog window(*dm);
    window.show();
    EXPECT_EQ(window.windowTitle(), u"Firmaer"_s);
    auto* sortBox = window.findChild<QComboBox*>(u"SortBox"_s);
    ASSERT_TRUE(sortBox);
    EXPECT_EQ(sortBox->count(), 10);
    EXPECT_EQ(window.pages()->tabText(2), u"Kunde"_s);
    EXPECT_EQ(window.companyList()->tableModel()->rowCount(), 3);

    // The selection filters FirmaTable itself, so the record count drops to the one supplier and
    // returns to three afterwards.
    window.selectCompanies(companies::Suppliers);
    EXPECT_EQ(dm->FirmaTable.recordCount(), 1);
    EXPECT_EQ(dm->FirmaTable.field(u"Navn"_s).asString(), u"Élite Elektro"_s);
    window.selectCompanies(companies::AllCompanies);
    EXPECT_EQ(dm->FirmaTable.recordCount(), 3);

    auto* name = window.findChild<QLineEdit*>(u"NavnEdit"_s);
    ASSERT_TRUE(name);
    // Two typed letters are enough to make the first company whose name begins with them current,
    // and the name field follows.
    window.SpeedEditChange(u"By"_s);
    EXPECT_EQ(name->text(), u"Bygg & Sønn; \"Ærlig\", AS"_s);
    // isHidden tells whether the button itself was hidden, whatever the state of the windows
    // around it.
    EXPECT_FALSE(window.findChild<QToolButton*>(u"MailKnapp"_s)->isHidden()) << "the company has mail";
    EXPECT_TRUE(window.findChild<QToolButton*>(u"SpeedButton11"_s)->isHidden()) << "and no folder";

    // Starting from the first record gives the search a known origin. It matches inside the name
    // and ignores letter case: ELEKTRO finds Élite Elektro.
    dm->FirmaTable.first();
    setLastSearchText(u"ELEKTRO"_s);
    window.LetKnappClick(false);
    EXPECT_EQ(dm->FirmaTable.field(u"Nr"_s).asInteger(), 20001);
    // The failed search shows a message, so its answer has to be waiting before the click.
    script.ok();
    setLastSearchText(u"FINNES IKKE"_s);
    window.LetKnappClick(false);
    EXPECT_EQ(script.asked().last().texts.value(0), u"Finner ikke noe likt"_s);
    EXPECT_EQ(dm->FirmaTable.currentRow(), 0) << "the first record";

    ASSERT_TRUE(gotoCompany(12001));
    // The two kinds of posting count against each other: 1000 less 400 leaves the balance of 600
    // checked below.
    addPosting(12001, 1000, 1);
    addPosting(12001, 400, 6);
    // Opening this page limits the shared PosteringTable to the current company. The filter has to
    // go when the window closes, or other users of the table would see only the postings of 12001.
    window.pages()->setCurrentIndex(5);
    EXPECT_EQ(dm->PosteringTable.filter(), u"NR=12001"_s);
    window.SaldoKnappClick();
    EXPECT_EQ(window.findChild<QLineEdit*>(u"SaldoEdit"_s)->text(),
              dm->FirmaTable.field(u"Saldo"_s).displayText());
    EXPECT_DOUBLE_EQ(dm->FirmaTable.field(u"Saldo"_s).asFloat(), 600);
    window.close();
    EXPECT_FALSE(dm->PosteringTable.isFiltered()) << "the account book's filter is off after closing";
}

TEST_P(FirmadialogTest, EnteringFaxOrTownFillsThemFromPhoneAndPostcode)
{
    TFirmadialog window(*dm);
    window.show();
    // Qt gives keyboard focus only to widgets in the active window, and the filling tested here
    // starts when a field is entered.
    window.activateWindow();
    ASSERT_TRUE(gotoCompany(20001));
    // setText does not emit textEdited, which Qt keeps for changes made by the user, so the signal
    // is sent by hand to make the text count as typed.
    const auto typed = [&](const QString& name, const QString& text) {
        auto* e = window.findChild<QLineEdit*>(name);
        e->setFocus();
        e->setText(text);
        Q_EMIT e->textEdited(text);
        return e;
    };
    typed(u"TelefonEdit"_s, u"70 01 23 45"_s);
    typed(u"PostnrEdit"_s, u"6090"_s);
    EXPECT_TRUE(dm->FirmaTable.isEditing());
    // Entering the empty fax field copies the first four characters of the phone number, the space
    // included: "70 01 23 45" gives "70 0".
    auto* fax = window.findChild<QLineEdit*>(u"TelefaksEdit"_s);
    fax->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(fax->text(), u"70 0"_s);
    auto* town = window.findChild<QLineEdit*>(u"PoststedEdit"_s);
    town->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(town->text(), u"FOSNAVÅG"_s);
    typed(u"PostnrEdit"_s, u"0150"_s);
    // The town found for 6090 is cleared first; otherwise it would still stand there and hide
    // whether the lookup for 0150 filled anything in.
    town->setText(QString());
    Q_EMIT town->textEdited(QString());
    fax->setFocus();
    town->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(town->text().isEmpty()) << "a postcode the table does not hold";
    // Typing put the record in edit. Cancelling ends that before the window closes and keeps the
    // typed values out of the table.
    ASSERT_TRUE(tableops::cancelRecord(dm->FirmaTable));
    window.close();
}

TEST_P(FirmadialogTest, LooksFinishedAtBothSizes)
{
    settings().storeWindowRecord(u"FIRMAREGISTER"_s, QRect(10, 10, 1024, 700), u"JN"_s);
    for (const auto& [number, flag] : {std::pair{12002, u"Fastkunde"_s}, std::pair{20001, u"Kreditt"_s}}) {
        ASSERT_TRUE(gotoCompany(number));
        dm->FirmaTable.edit();
        dm->FirmaTable.setValue(flag, true);
        dm->FirmaTable.post();
    }
    TFirmadialog window(*dm);
    window.show();
    ASSERT_TRUE(gotoCompany(12001));
    // No check judges the look. The test shows that these pages lay out at both widths and, when a
    // folder is set, that the pictures could be saved.
    screenshot(window, QSize(1366, 768), u"firmaer-1366.png"_s);
    window.pages()->setCurrentIndex(1);
    screenshot(window, QSize(1024, 768), u"firmaer-1024-kontakter.png"_s);
    window.pages()->setCurrentIndex(2);
    screenshot(window, QSize(1024, 768), u"firmaer-1024-kunde.png"_s);
    window.pages()->setCurrentIndex(5);
    screenshot(window, QSize(1024, 768), u"firmaer-1024-kontobok.png"_s);
    window.pages()->setCurrentIndex(0);
    screenshot(window, QSize(1024, 768), u"firmaer-1024.png"_s);
    window.close();
}

TEST_P(FirmadialogTest, TheTaskListAndTheReminderOpenFromTheRegister)
{
    QStringList opened;
    // The hooks outlive the test and capture `opened` by reference. The destructor puts the
    // defaults back even when an ASSERT returns early, and being declared after `opened` it runs
    // before that list is destroyed. The window is declared later still, so it goes first, while
    // the recorders are in place.
    struct Reset
    {
        ~Reset() { windowOpeners() = WindowOpeners(); }
    } reset;
    for (auto [hook, name] : {std::pair{&WindowOpeners::taskList, u"taskList"_s},
                              std::pair{&WindowOpeners::reminderNote, u"reminderNote"_s},
                              std::pair{&WindowOpeners::reminderCheck, u"reminderCheck"_s}})
        windowOpeners().*hook = [&opened, name](QWidget*) { opened << name; };
    TFirmadialog window(*dm);
    window.show();
    EXPECT_EQ(opened, QStringList{u"reminderCheck"_s}) << "every show checks for a reminder";

    auto* tasks = window.findChild<QToolButton*>(u"SpeedButton14"_s);
    ASSERT_TRUE(tasks);
    // A hover carries its position: the button reads it.
    QHoverEvent hover(QEvent::HoverEnter, QPointF(5, 5), tasks->mapToGlobal(QPointF(5, 5)), QPointF(-1, -1));
    QCoreApplication::sendEvent(tasks, &hover);
    // With the hover before it, the click adds one more reminder check and then the task list. The
    // two menu actions below add the task list again and the reminder note, which makes the five
    // entries expected.
    tasks->click();
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == u"Oppgaveliste"_s || a->text() == u"Gule lapper"_s)
            a->trigger();
    EXPECT_EQ(opened, (QStringList{u"reminderCheck"_s, u"reminderCheck"_s, u"taskList"_s, u"taskList"_s,
                                   u"reminderNote"_s}));
    window.close();
}

TEST_P(FirmadialogTest, TheDocumentListOpensTheRegisterOnEveryDocument)
{
    ASSERT_TRUE(tableops::openTable(dm->DokumentTable));
    // Two projects with a document each make a leftover filter visible: the register would count
    // one record instead of two.
    for (double project : {1.0, 2.0})
        add(dm->DokumentTable, [project](table::Table& t) { t.setValue(u"PROSJEKTNR"_s, project); });
    QStringList opened;
    struct Reset
    {
        ~Reset() { windowOpeners() = WindowOpeners(); }
    } reset;
    // The count is taken at the moment of opening, so the hook sees whether the filter was already
    // gone by then.
    windowOpeners().documentRegister = [&](const QString& caption, QWidget*) {
        opened << caption + u"|"_s + QString::number(dm->DokumentTable.recordCount());
    };
    TFirmadialog window(*dm);
    window.show();
    auto* button = window.findChild<QToolButton*>(u"DokumentKnapp"_s);
    ASSERT_TRUE(button);
    QAction* item = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == u"&Dokumentliste"_s)
            item = a;
    ASSERT_TRUE(item);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(item->isEnabled());
    // A project's filter another window left narrows the register no more.
    for (const auto& open : std::initializer_list<std::function<void()>>{[button] { button->click(); },
                                                                         [item] { item->trigger(); }}) {
        // Set again before each way of opening, since the first one has cleared it. Button and
        // menu item must each give "|2", an empty caption and both documents.
        ASSERT_TRUE(tableops::filterTable(dm->DokumentTable, u"PROSJEKTNR=1"_s));
        open();
    }
    EXPECT_EQ(opened, (QStringList{u"|2"_s, u"|2"_s}));
    window.close();
}

TEST_P(FirmadialogTest, TheContactsDialogShowsTheCurrentCompanyAndAddsOne)
{
    ASSERT_TRUE(gotoCompany(12001));
    TFirmaForm form(*dm);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"12001 Bygg & Sønn; \"Ærlig\", AS"_s);
    EXPECT_EQ(form.pages()->tabText(2), u"Kunde"_s);
    screenshot(form, QSize(1024, 768), u"kontakter-1024.png"_s);
    form.pages()->setCurrentIndex(5);
    screenshot(form, QSize(1366, 768), u"kontakter-1366-kontakter.png"_s);

    // As in the register, the new supplier does not match this filter and must still stay current
    // while it is edited.
    ASSERT_TRUE(tableops::filterTable(dm->FirmaTable, u"KUNDE=TRUE"_s));
    chooseKind(false);
    // Action 2 adds a company and asks for its kind, answered just above. Supplier 20001 exists
    // already, so the new one gets 20002.
    form.TableAction(2);
    EXPECT_EQ(dm->FirmaTable.state(), table::TableState::Edit);
    EXPECT_EQ(dm->FirmaTable.field(u"Nr"_s).asInteger(), 20002);
    // While a record is being edited it can be undone, but no further one can be started.
    EXPECT_TRUE(form.findChild<QToolButton*>(u"AngreKnapp"_s)->isEnabled());
    EXPECT_FALSE(form.findChild<QToolButton*>(u"NyKnapp"_s)->isEnabled());
    auto* name = form.findChild<QLineEdit*>(u"NavnEdit"_s);
    name->setText(u"Ny leverandør"_s);
    Q_EMIT name->textEdited(name->text()); // as typed
    // Action 9 saves the record. Finding the name exactly once in the store shows it reached the
    // new company and no other.
    form.TableAction(9);
    EXPECT_EQ(dm->FirmaTable.field(u"Navn"_s).asString(), u"Ny leverandør"_s);
    EXPECT_EQ(dm->FirmaTable.storedCount(u"Navn='Ny leverandør'"_s), 1);
    form.close();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FirmadialogTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
