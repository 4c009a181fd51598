/*
 * Drives the goods windows through their own widgets and checks both what they show and what ends
 * up in the tables. Modal dialogs go to a runner that the test supplies, so they are answered in
 * code and never wait for a user, while message boxes take their answers from a script. Some tests
 * also save pictures of a window at two screen sizes. Process-wide state that a test changes has
 * to be put back before the next one.
 */
#include "core/appstate.h"
#include "data/rules/goodslookup.h"
#include "data/rules/lastentry.h"
#include "goods/productregisters.h"
#include "goods/vareform.h"
#include "goods/vareoppsettform.h"
#include "goods/vareuttakform.h"
#include "goods/varevindu.h"
#include "goodsfixture.h"
#include "widgets/dialogrunner.h"
#include "widgets/tablegrid.h"
#include "widgets/windowopeners.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace tav::test {
namespace {

using table::Table;

class GoodsWindowsTest : public GoodsTest
{
protected:
    void TearDown() override
    {
        // The runner may hold references to locals of the test that set it, so it is replaced
        // here. The shared register window was obtained with this test's dm and is released before
        // the base teardown.
        setDialogRunner({});
        TVareUttakForm::releaseShared();
        GoodsTest::TearDown();
    }

    // Runs every modal dialog through `drive`, which answers for it.
    void driveDialogs(std::function<int(QDialog&)> drive) { setDialogRunner(std::move(drive)); }

    // The window as it opens on a screen of 1366x768 and of 1024x768 (a task bar takes 40 pixels); a
    // window larger than the screen is shrunk to it.
    static void screenshot(QWidget& w, const QString& name, bool fillScreen)
    {
        const QString folder = QStringLiteral(TAV_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        // Read before the first resize, so both passes start from the same size: a window designed
        // as 1200x800 is shown at 1200x728 and then at 1024x728.
        const QSize designed = w.size();
        for (const QSize screen : {QSize(1366, 728), QSize(1024, 728)}) {
            w.resize(fillScreen ? screen : designed.boundedTo(screen));
            w.show();
            QApplication::processEvents();
            EXPECT_LE(w.minimumSizeHint().width(), screen.width()) << name.toStdString();
            EXPECT_TRUE(
                w.grab().save(folder + u"/"_s + name + u"-"_s + QString::number(screen.width()) + u".png"_s));
        }
    }
};

TEST_P(GoodsWindowsTest, PickingFromTheRegisterRecordsAWithdrawalAndRefusesABadQuantity)
{
    addProduct(u"K-100"_s, u"Kabel"_s, 1, 12.5, 20, u"m"_s);
    int shown = 0;
    driveDialogs([&](QDialog& d) {
        auto* reg = qobject_cast<TVareUttakForm*>(&d);
        if (!reg)
            return int(QDialog::Rejected);
        d.show();
        EXPECT_TRUE(reg->pickBar()->isVisible());
        // The counter runs across both PickProduct calls: the first meets a quantity that is no
        // number and gives up, the second picks.
        if (++shown == 1) {
            reg->quantityEdit()->setText(u"mange"_s);
            script.ok();
            EXPECT_FALSE(reg->choose());
            EXPECT_EQ(script.asked().size(), 1);
            return int(QDialog::Rejected);
        }
        reg->quantityEdit()->setText(u"2,5"_s);
        // click() runs the button's handler before it returns, so result() already holds what the
        // dialog was closed with.
        d.findChild<QPushButton*>(u"VelgKnapp"_s)->click();
        return d.result();
    });
    EXPECT_FALSE(TVareUttakForm::PickProduct(*dm, rules::PickMode::Withdrawal, false));
    EXPECT_TRUE(dm->VareTable.isEmpty());
    EXPECT_TRUE(TVareUttakForm::PickProduct(*dm, rules::PickMode::Withdrawal, false));
    ASSERT_EQ(dm->VareTable.recordCount(), 1);
    EXPECT_DOUBLE_EQ(dm->VareTable.field(u"ANTALL"_s).asFloat(), 2.5);
    // 2.5 taken from a stock of 1 leaves -1.5: a withdrawal may exceed the stock.
    EXPECT_DOUBLE_EQ(storedStock(u"K-100"_s), -1.5);
}

TEST_P(GoodsWindowsTest, RegisterWindowSelectsSwitchesAndLooksFinished)
{
    // Stock runs 0, 1, 2 in turn, so 20 of the 30 products have some, which is the count the
    // InStock selection must give.
    for (int i = 0; i < 30; ++i)
        addProduct(u"V%1"_s.arg(i, 3, 10, QChar(u'0')), u"Vare nummer %1 med æøå"_s.arg(i), i % 3, i,
                   i * 1.5);
    settings().writeString(u"Varer_databaseTekst_0"_s, u"Tavlorinken"_s);
    settings().writeString(u"Varer_databaseTekst_1"_s, u"Elektro"_s);
    dm->session().addAlias(u"Elektro"_s, home.file(u"db/elektro"_s));
    TVareUttakForm& reg = TVareUttakForm::shared(*dm);
    reg.fillRegisterList();
    EXPECT_EQ(reg.registerCombo()->count(), 2);
    EXPECT_EQ(reg.registerCombo()->currentIndex(), 0);
    reg.setPickMode(rules::PickMode::Withdrawal);
    screenshot(reg, u"vareregister"_s, true);

    reg.selectionAction(goods::ProductSelection::InStock)->trigger();
    EXPECT_EQ(dm->VareRegister.recordCount(), 20);
    EXPECT_TRUE(reg.selectionAction(goods::ProductSelection::InStock)->isChecked());

    reg.chooseRegister(1);
    EXPECT_EQ(dm->VareRegister.databaseName(), u"Elektro"_s);
    EXPECT_EQ(reg.registerCombo()->currentIndex(), 1);
    EXPECT_EQ(settings().readString(u"Database_Vareregister_Mappe"_s), u"Elektro"_s);
    reg.close();

    TVareOppsettForm setup(goods::registerKeys());
    EXPECT_EQ(setup.grid()->rowCount(), 25);
    EXPECT_EQ(setup.rows().value(1), u"Elektro"_s);
    screenshot(setup, u"vareoppsett"_s, false);
}

TEST_P(GoodsWindowsTest, ProductDialogRecomputesOnlyWhenAPriceIsChanged)
{
    addProduct(u"P-1"_s, u"Plugg"_s, 3, 50, 77);
    addProduct(u"P-2"_s, u"Propp"_s, 3, 10, 99);
    Table& p = dm->VareRegister;
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"P-1"_s));
    TVareForm form(*dm);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), u"P-1 Plugg"_s);
    // Loading and browsing leave the stored prices alone.
    form.TableAction(7);
    EXPECT_EQ(p.state(), table::TableState::Browse);
    // Utpris 99 belongs to P-2, so it shows both that action 7 moved on one product and that the
    // price was left as stored; action 6 goes back to the 77 of P-1.
    EXPECT_DOUBLE_EQ(p.field(u"Utpris"_s).asFloat(), 99);
    form.TableAction(6);
    EXPECT_DOUBLE_EQ(p.field(u"Utpris"_s).asFloat(), 77);

    QLineEdit* cost = form.edit(u"DBEInnpris"_s);
    cost->setFocus();
    // Typed keys emit textEdited as a user's would, which setText does not. The text is then
    // selected whole so that the second 100 replaces what is there instead of adding to it.
    QTest::keyClicks(cost, u"100"_s);
    cost->selectAll();
    QTest::keyClicks(cost, u"100"_s);
    Q_EMIT cost->editingFinished();
    QLineEdit* markup = form.edit(u"DBEPaaslag"_s);
    markup->selectAll();
    QTest::keyClicks(markup, u"20"_s);
    Q_EMIT markup->editingFinished();
    EXPECT_DOUBLE_EQ(p.field(u"Kostpris"_s).asFloat(), 100);
    EXPECT_DOUBLE_EQ(p.field(u"Utpris"_s).asFloat(), 120); // a new product's markup is a percent
    EXPECT_EQ(form.edit(u"DBEUtpris"_s)->text().remove(u' '), u"120"_s);

    form.edit(u"InnVariabel"_s)->setText(QString());
    QTest::keyClicks(form.edit(u"DBETekst"_s), u" blå"_s);
    Q_EMIT form.edit(u"DBETekst"_s)->editingFinished();
    screenshot(form, u"vareform"_s, false);
    form.tabs()->setCurrentIndex(1);
    screenshot(form, u"vareform-innenhet"_s, false);
    EXPECT_TRUE(form.saveAndClose());
    EXPECT_EQ(second().VareRegister.isOpen() || tableops::openTable(second().VareRegister), true);
    second().VareRegister.refresh();
    ASSERT_TRUE(second().VareRegister.locate({u"Varenr"_s}, {u"P-1"_s}));
    EXPECT_DOUBLE_EQ(second().VareRegister.field(u"Utpris"_s).asFloat(), 120);
    EXPECT_EQ(second().VareRegister.field(u"Tekst"_s).asString(), u"Plugg blå"_s);
}

TEST_P(GoodsWindowsTest, ProductDialogKeepsTheFolderOnCancelAndDatesOnlyWhatIsPicked)
{
    addProduct(u"P-1"_s, u"Plugg"_s, 3, 50, 77);
    ASSERT_TRUE(rules::FinnVareNr(*dm, u"P-1"_s));
    const QString folder = home.file(u"varer/p1"_s);
    QDir().mkpath(folder);
    TVareForm form(*dm);
    form.show();
    QApplication::processEvents();
    form.edit(u"DBEMappe"_s)->setText(folder);
    // setText does not emit textEdited or editingFinished, so the two signals that typing would
    // give are sent by hand, the edit before its end.
    Q_EMIT form.edit(u"DBEMappe"_s)->textEdited(folder);
    Q_EMIT form.edit(u"DBEMappe"_s)->editingFinished();
    ASSERT_TRUE(form.saveAndClose());

    // A second dialog on the same product starts from the folder the first one saved, which the
    // cancelled chooser must leave in place without opening an edit.
    TVareForm again(*dm);
    again.show();
    QApplication::processEvents();
    script.answer(-1); // the folder chooser is cancelled
    again.chooseFolder();
    EXPECT_EQ(dm->VareTable2.field(u"Mappe"_s).asString(), folder);
    EXPECT_FALSE(dm->VareTable2.isEditing());
    EXPECT_TRUE(dm->VareRegister.field(u"SistInn"_s).isNull());
    again.setLastDate(u"SistInn"_s, QDate(2026, 3, 5));
    EXPECT_EQ(dm->VareRegister.field(u"SistInn"_s).asDateTime().date(), QDate(2026, 3, 5));
    EXPECT_TRUE(dm->VareRegister.field(u"SistUt"_s).isNull());
    EXPECT_TRUE(again.saveAndClose());
}

TEST_P(GoodsWindowsTest, WithdrawalWindowFiltersSumsMarksAndLooksFinished)
{
    for (int i = 1; i <= 12; ++i) {
        add(dm->VareTable, [&](Table& t) {
            // The apostrophe in the number makes the filter double it. i % 4 gives K'1 to rows 1,
            // 5 and 9, and 9 is on the other project, so two remain on 1041.
            t.setValue(u"VARENR"_s, u"K'%1"_s.arg(i % 4));
            t.setValue(u"SUM"_s, 10.0);
            t.setValue(u"ANTALL"_s, double(i));
            t.setValue(u"PROSJEKTNR"_s, i <= 8 ? 1041.0 : 7.0);
            t.setValue(u"TEKST1"_s, u"Kabel og brytere %1"_s.arg(i));
        });
    }
    TVareVindu window(*dm);
    window.show();
    QApplication::processEvents();
    window.setSumVisible(true);
    EXPECT_TRUE(window.sumText().contains(u"78.00 stk varer"_s)) << window.sumText().toStdString();

    Table& g = dm->VareTable;
    // The filter takes its project from the current row, here the first one, on project 1041.
    g.first();
    window.applyFilter(goods::WithdrawalFilter::UnreadOnProject);
    EXPECT_EQ(window.windowTitle(), u"Vareuttak på prosjekt 1041, ikke avlest"_s);
    EXPECT_EQ(g.recordCount(), 8);
    EXPECT_TRUE(window.filterButton(goods::WithdrawalFilter::UnreadOnProject)->isChecked());
    window.combineProductNumber();
    EXPECT_EQ(g.filter(), u"(PROSJEKTNR=1041 AND AVLEST=FALSE) AND VARENR='K''1'"_s);
    EXPECT_EQ(g.recordCount(), 2);
    // Filtering anew drops the product number, so all eight rows of the project are marked; each
    // then fails AVLEST=FALSE and leaves the selection.
    window.applyFilter(goods::WithdrawalFilter::UnreadOnProject);
    window.markRead(true);
    EXPECT_EQ(g.recordCount(), 0);
    // With nothing selected the average is printed as 0.00, although the quantity to divide by is
    // zero.
    EXPECT_TRUE(window.sumText().contains(u"0.00 til en snittpris på kr       0.00"_s))
        << window.sumText().toStdString();
    window.applyFilter(goods::WithdrawalFilter::Off);
    EXPECT_EQ(window.windowTitle(), u"Vareuttak"_s);
    window.filterBar()->show();
    screenshot(window, u"vareuttak"_s, true);
    window.close();
}

TEST_P(GoodsWindowsTest, TheOpenersOfOtherWindowsShowTheWithdrawals)
{
    // The openers are shared by the whole process, so they are emptied before and after; otherwise
    // those installed with this test's dm would outlive it.
    windowOpeners() = WindowOpeners();
    TVareVindu::install(*dm);
    QStringList captions;
    driveDialogs([&](QDialog& d) {
        captions << d.windowTitle();
        return int(QDialog::Rejected);
    });
    add(dm->ProsjektTable, [](Table& t) {
        t.setValue(u"PROSJEKTNR"_s, 1041.0);
        t.setValue(u"PROSNAVN"_s, u"Skole"_s);
    });
    openWindow(windowOpeners().goodsAll, nullptr);
    openWindow(windowOpeners().goodsForProject, nullptr);
    EXPECT_EQ(captions, (QStringList{u"Vareuttak"_s, u"Varer for prosjekt 1041 Skole"_s}));
    EXPECT_DOUBLE_EQ(rules::lastEntry().project, 1041);
    windowOpeners() = WindowOpeners();
}

TEST_P(GoodsWindowsTest, StartedAsTheProductRegisterTheWithdrawalWindowShowsItAndTheRunEnds)
{
    // The flag has to be set before the window opens. Showing the window then runs the register as
    // a dialog, and once that is rejected the program is marked as closing.
    appState().commandLine.productRegisterOnly = true;
    QStringList captions;
    driveDialogs([&](QDialog& d) {
        captions << d.windowTitle();
        return int(QDialog::Rejected);
    });
    TVareVindu window(*dm);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(captions, QStringList{u"Vareregister"_s});
    EXPECT_TRUE(appState().closing);
    // The application state is global; left as it is, later tests would start in register-only
    // mode and already closing.
    appState() = AppState();
    window.close();
}

TAV_TRADE_STORES(GoodsWindowsTest);

} // namespace
} // namespace tav::test
