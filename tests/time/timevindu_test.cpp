/*
 * Runs the main time window as a user would, with keys, clicks and menu choices, and checks the
 * table, the grid and the captions that result. The records are posted before the window is
 * opened, except where a test types them itself. The window, the hours dialog and the test share
 * the same dm, so a change made in one is checked through another. Output to PDF, CSV and images
 * is produced for real and then read back or saved. Expected hours follow the fixture's working
 * day, in which half an hour is taken off for the break.
 */
#include "timefixture.h"

#include "data/table/tablemodel.h"
#include "time/timedataform.h"
#include "time/timeprint.h"
#include "time/timesearch.h"
#include "time/timevindu.h"
#include "widgets/letform.h"
#include "widgets/tablegrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// Adds what the tests need for a window that stays open beside them: a way to open it, to type
// into a field and to read a cell of the grid.
class TimeVinduTest : public TimeWindowTest
{
protected:
    // The window as its general opener prepares it, shown but not modal.
    std::unique_ptr<TTimeVindu> openWindow()
    {
        auto w = std::make_unique<TTimeVindu>(*dm);
        w->setWindowTitle(TTimeVindu::prepareOpening(*dm, TTimeVindu::Opening::General));
        w->resize(1366, 768);
        w->show();
        return w;
    }

    // Meant for a line edit, whose old text is selected so that the new keys replace it. For a
    // combo box the callers pass its inner line edit; on another kind of widget the selection is
    // skipped and the keys are added to what is there.
    static void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab); // leaving the field runs its rules
    }

    // Takes the text from the grid's model at the table's current row, so a test can tell a record
    // that was saved from one that the grid also shows.
    QString shown(TTimeVindu& w, const QString& field)
    {
        const table::TableModel* model = w.grid()->tableModel();
        const int row = dm->TidTable.currentRow();
        return model->data(model->index(row, model->columnOf(field))).toString();
    }
};

TEST_P(TimeVinduTest, ADayTypedFromTheKeyboard)
{
    auto w = openWindow();
    // Ctrl+Return on the grid opens the hours dialog, which is then reached through instance().
    QTest::keyClick(w->grid(), Qt::Key_Return, Qt::ControlModifier);
    TTimeDataForm* form = TTimeDataForm::instance();
    ASSERT_TRUE(form);
    QApplication::setActiveWindow(form);
    // Tab moves the focus only in an active window, and the rules of the fields depend on that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* dato = form->findChild<QLineEdit*>(u"dbDato"_s);
    auto* fra = form->findChild<QLineEdit*>(u"dbFra"_s);
    auto* til = form->findChild<QLineEdit*>(u"dbTil"_s);
    auto* tekst = form->findChild<QComboBox*>(u"dbTekst"_s);
    auto* initialer = form->findChild<QComboBox*>(u"DBLookupInitialer"_s);
    auto* prosjekt = form->findChild<QComboBox*>(u"DBLookupProsjekt"_s);

    // F4 makes a new entry; Monday 2 May 2011 from 7:30 to 15:30.
    QTest::keyClick(dato, Qt::Key_F4);
    ASSERT_EQ(dm->TidTable.state(), table::TableState::Insert);
    type(dato, u"02.05.2011"_s);
    type(fra, u"730"_s);
    EXPECT_EQ(fra->text(), u"07:30"_s);
    type(til, u"1530"_s);
    type(tekst->lineEdit(), u"Montasje"_s);
    type(initialer->lineEdit(), u"KL"_s);
    type(prosjekt->lineEdit(), u"12"_s);
    // F3 works from whichever field receives it: dato here, til further down.
    QTest::keyClick(dato, Qt::Key_F3);
    ASSERT_EQ(dm->TidTable.state(), table::TableState::Browse);
    EXPECT_EQ(dm->TidTable.value(u"FRA"_s).toString(), u"07:30"_s);
    EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), u"Montasje"_s);
    // 07:30 to 15:30 is 8 hours, less the half-hour break.
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"TIMER"_s).asFloat(), 7.5);
    // The expected text comes from the field itself, so the check follows the field's own number
    // format.
    EXPECT_EQ(shown(*w, u"TIMER"_s), dm->TidTable.field(u"TIMER"_s).displayTextOf(7.5));
    EXPECT_EQ(shown(*w, u"FRA"_s), u"07:30"_s);

    // The next entry repeats the last one; a longer day goes into 50 % overtime.
    QTest::keyClick(dato, Qt::Key_F4);
    EXPECT_EQ(dato->text(), u"02.05.2011"_s);
    EXPECT_EQ(fra->text(), u"07:30"_s);
    EXPECT_EQ(initialer->currentText(), u"KL"_s);
    EXPECT_EQ(prosjekt->currentText(), u"12"_s);
    // A bare hour is enough. 07:30 to 18:00 is 10.5 hours, or 10.0 after the break, which splits
    // into 7.5 normal and 2.5 overtime.
    type(til, u"18"_s);
    EXPECT_EQ(til->text(), u"18:00"_s);
    QTest::keyClick(til, Qt::Key_F3);
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"TIMER"_s).asFloat(), 7.5);
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"OVERTID_50"_s).asFloat(), 2.5);
    EXPECT_EQ(shown(*w, u"OVERTID_50"_s), dm->TidTable.field(u"OVERTID_50"_s).displayTextOf(2.5));
    EXPECT_EQ(dm->TidTable.recordCount(), 2);

    // "Øk dato" moves the next entry to the following day.
    w->button(u"IncDato"_s)->click();
    EXPECT_TRUE(rules::timeSwitches().increaseDate);
    QTest::keyClick(dato, Qt::Key_F4);
    EXPECT_EQ(dato->text(), u"03.05.2011"_s);
    // Gives up the entry just begun, so the count stays at 2 and closing the dialog has nothing to
    // ask about.
    form->findChild<QToolButton*>(u"Avbryt"_s)->click();
    EXPECT_EQ(dm->TidTable.recordCount(), 2);
    form->close();
    EXPECT_FALSE(TTimeDataForm::instance()); // the next use makes a new one
}

// Keys go where the focus is, as the keyboard sends them.
void typeAtFocus(const QString& text)
{
    // The focus is looked up again for each letter, because the first key may open a cell editor
    // that takes the focus from the grid. Some widget must have the focus, and the text must fit
    // in Latin-1.
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

TEST_P(TimeVinduTest, TypingInACellEditsItAndKeepsWhatIsTyped)
{
    hours(QDate(2011, 5, 2), [](Table& t) { t.setValue(u"TEKST"_s, u"Montasje"_s); });
    auto w = openWindow();
    // Without an active window there is no focus widget for typeAtFocus() to send keys to.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    TableGrid* grid = w->grid();
    grid->setFocus();
    const table::TableModel* model = grid->tableModel();
    // The grid starts on a cell that takes typing, not on the drawn status column.
    EXPECT_TRUE(model->flags(grid->currentIndex()) & Qt::ItemIsEditable);
    EXPECT_NE(grid->currentIndex().column(), model->columnOf(u"KODE"_s));

    // From the status column, the first key opens the editor of the next cell that takes typing.
    grid->setCurrentIndex(model->index(0, model->columnOf(u"KODE"_s)));
    typeAtFocus(u"3"_s);
    ASSERT_TRUE(grid->isEditingCell());
    EXPECT_EQ(grid->fieldNameAt(grid->currentIndex().column()), u"DATO"_s);
    // Escape leaves the cell with nothing handed over. The events are processed so that the editor
    // is gone before the next cell is chosen, and the record must still be in browse state.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Browse);

    // What is typed is kept, and only a value handed over puts the record into edit state.
    grid->setCurrentIndex(model->index(0, model->columnOf(u"TEKST"_s)));
    typeAtFocus(u"Kabling"_s);
    ASSERT_TRUE(grid->isEditingCell());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // The first letter is the one most easily lost, since it opens the editor; the whole word must
    // be there.
    EXPECT_EQ(editor->text(), u"Kabling"_s);
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Browse);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell hands its text over once the key is done
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Edit);
    // Return has only handed the text to the record. F3 on the grid saves it.
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Browse);
    EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), u"Kabling"_s);
}

TEST_P(TimeVinduTest, EmployeeFilterTakesANameWithAQuote)
{
    // Together with the one added below there are three records: one for KL and two for O'K, of
    // which one is absence. The counts 2, 1, 2 and 3 in the steps that follow come from this.
    for (const QString& initials : {u"KL"_s, u"O'K"_s}) {
        hours(QDate(2011, 5, 2), [&](Table& t) {
            t.setValue(u"INITIALER"_s, initials);
            t.setValue(u"TIMER"_s, 1.0);
        });
    }
    hours(QDate(2011, 5, 3), [&](Table& t) {
        t.setValue(u"INITIALER"_s, u"O'K"_s);
        t.setValue(u"TIMETYPE2"_s, 16);
        t.setValue(u"TIMER"_s, 7.5);
    });
    auto w = openWindow();
    w->button(u"AnsattSorter"_s)->click();
    // The sort button changes the table's index, which decides the order of the records.
    EXPECT_EQ(dm->TidTable.indexName(), u"INITIALER"_s);
    // The filter button takes its key from the current record, so the cursor has to stand on an
    // O'K record before the click.
    ASSERT_TRUE(dm->TidTable.locate({u"INITIALER"_s}, {u"O'K"_s}));
    w->button(u"FilterKnapp"_s)->click();
    EXPECT_TRUE(dm->TidTable.isFiltered());
    EXPECT_EQ(dm->TidTable.recordCount(), 2);
    EXPECT_EQ(w->windowTitle(), u"Timeregistrering    Sortert med filter etter initialer:'O''K'"_s);

    // The absence condition is added to the employee key, which leaves the one record with
    // TIMETYPE2 16.
    w->button(u"FraverKnapp"_s)->click();
    EXPECT_EQ(dm->TidTable.recordCount(), 1);
    EXPECT_EQ(w->windowTitle(), u"Timeregistrering    Sortert med filter etter initialer:'O''K', fravær"_s);
    EXPECT_TRUE(w->button(u"FraverKnapp"_s)->isChecked());
    EXPECT_EQ(dm->TidTable.currentRow(), 0);

    // All records: the key stays and the filter button cannot be let go while it holds.
    w->button(u"NullFilterKnapp"_s)->click();
    // The absence condition is gone, so both O'K records are back.
    EXPECT_EQ(dm->TidTable.recordCount(), 2);
    EXPECT_TRUE(w->button(u"FilterKnapp"_s)->isChecked());
    EXPECT_TRUE(w->button(u"SpeedButton8"_s)->isChecked());

    // Another sort button takes every filter off.
    w->button(u"IngenKnapp"_s)->click();
    EXPECT_FALSE(dm->TidTable.isFiltered());
    EXPECT_EQ(dm->TidTable.recordCount(), 3);
    EXPECT_EQ(w->windowTitle(), u"Timeregistrering   "_s);
}

TEST_P(TimeVinduTest, SumLineOverTheFilteredRecords)
{
    hours(QDate(2011, 5, 2), [](Table& t) { t.setValue(u"TIMER"_s, 7.5); });
    hours(QDate(2011, 5, 3), [](Table& t) {
        t.setValue(u"TIMER"_s, 2.0);
        t.setValue(u"OVERTID_50"_s, 1.5);
        t.setValue(u"OVERTID_10"_s, 0.5);
    });
    // Lies outside the working year. If the sums ignored the filter, its 100 hours would show at
    // once.
    hours(QDate(2012, 5, 3), [](Table& t) { t.setValue(u"TIMER"_s, 100.0); });
    auto w = openWindow();
    // The filter is set before the sum line is switched on, so the first sums shown are already
    // those of the filtered records.
    w->button(u"AarKnapp"_s)->click(); // working year 2011
    w->button(u"SumLinjeKnapp"_s)->click();
    EXPECT_TRUE(w->sumPanel()->isVisible());
    // 7.5 + 2.0 is 9.5 normal hours. With 1.5 and 0.5 overtime the last field comes to 11.5.
    EXPECT_EQ(w->sumEdit(0)->text(), u"   9.5"_s);
    EXPECT_EQ(w->sumEdit(1)->text(), u"   1.5"_s);
    EXPECT_EQ(w->sumEdit(2)->text(), u"   0.5"_s);
    EXPECT_EQ(w->sumEdit(3)->text(), u"   11.5"_s);
    EXPECT_EQ(w->windowTitle(), u"Timeregistrering   Filtrert etter valgt år"_s);
}

TEST_P(TimeVinduTest, SearchFindsFirstAndNext)
{
    hours(QDate(2011, 5, 1), [](Table& t) { t.setValue(u"TEKST"_s, u"rom nede"_s); });
    // The search goes through more than the text column. This record matches "12" by its project
    // number, the one of 4 May by its text.
    hours(QDate(2011, 5, 2), [](Table& t) { t.setValue(u"PROSJEKTNR"_s, 12.0); });
    // New entries repeat the last one's project; these have none.
    hours(QDate(2011, 5, 3), [](Table& t) {
        t.setValue(u"TEKST"_s, u"Kabling"_s);
        t.setValue(u"PROSJEKTNR"_s, 0.0);
    });
    hours(QDate(2011, 5, 4), [](Table& t) { t.setValue(u"TEKST"_s, u"ROM 12"_s); });
    hours(QDate(2011, 5, 5), [](Table& t) { t.setValue(u"TEKST"_s, u"Rydding"_s); });
    auto w = openWindow();
    // Queued before F7 is pressed, since the search dialog is modal. The field is cleared first so
    // that text already in it does not mix with the new.
    dialogs.push_back([](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(u"LetEdit"_s);
        edit->clear();
        QTest::keyClicks(edit, u"12"_s);
        d.findChild<QPushButton*>(u"FinnForsteKnapp"_s)->click();
        // The click has already ended the dialog, so its own result is passed on.
        return d.result();
    });
    QTest::keyClick(w->grid(), Qt::Key_F7);
    EXPECT_EQ(shownDialogs, QStringList{u"TLetForm"_s});
    EXPECT_EQ(lastSearchText(), u"12"_s);
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate(2011, 5, 2));

    // Shift+F7 goes on with the last text and opens no dialog. None is queued, so one would fail
    // the test.
    QTest::keyClick(w->grid(), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate(2011, 5, 4));

    // No third record matches, so the answer to the message is queued ahead of the key.
    script.ok();
    QTest::keyClick(w->grid(), Qt::Key_F7, Qt::ShiftModifier);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().caption, u"Let etter ..."_s);
    EXPECT_EQ(script.asked().first().texts, QStringList{u"Finner ikke noe som passer."_s});
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate(2011, 5, 5)); // the last record

    // Typed in lower case, the text is searched in upper case.
    dialogs.push_back([](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(u"LetEdit"_s);
        edit->selectAll();
        QTest::keyClicks(edit, u"rom"_s);
        EXPECT_EQ(edit->text(), u"ROM"_s);
        QTest::keyClick(edit, Qt::Key_F7);
        return d.result();
    });
    w->LetKnappClick();
    // "rom nede" on 1 May comes earlier but is passed over. The typed text is raised to upper case
    // while the text in the record is compared as it is written.
    EXPECT_EQ(dm->TidTable.field(u"TEKST"_s).asString(), u"ROM 12"_s);
}

TEST_P(TimeVinduTest, MarkingAJobDoneMakesItsNextOccurrence)
{
    // The equipment, the job and the hours record are tied together by UTSTYRNR 40 and JOBB 1. All
    // three are needed before the window can work out the next occurrence.
    add(dm->Utstyrtable, [](Table& t) {
        t.setValue(u"UTSTYRNR"_s, 40.0);
        t.setValue(u"KOMPONENT"_s, u"Pumpe"_s);
    });
    add(dm->JobbTable, [](Table& t) {
        t.setValue(u"UTSTYRNR"_s, 40.0);
        t.setValue(u"JOBB"_s, 1.0);
        t.setValue(u"TEKST"_s, u"Service pumpe"_s);
        t.setValue(u"REG_NR"_s, 14.0);
    });
    hours(QDate(2010, 5, 5), [](Table& t) {
        t.setValue(u"UTSTYRNR"_s, 40.0);
        t.setValue(u"JOBB"_s, 1.0);
        t.setValue(u"RUTINE"_s, true);
        t.setValue(u"TEKST"_s, u"Service pumpe"_s);
    });
    auto w = openWindow();
    // Switches the window from project to equipment: the equipment bar and the JOBB column appear
    // and the project column goes.
    w->button(u"ProsjektVekkKnapp"_s)->click();
    EXPECT_TRUE(w->utstyrPanel()->isVisible());
    EXPECT_TRUE(dm->TidTable.field(u"JOBB"_s).isVisible());
    EXPECT_FALSE(dm->TidTable.field(u"PROSJEKTNR"_s).isVisible());

    // One click both marks the current record as done and adds the next occurrence, so the count
    // goes from 1 to 2.
    w->button(u"RullerKnapp"_s)->click();
    EXPECT_EQ(dm->TidTable.recordCount(), 2);
    w->button(u"UtfortSorter"_s)->click(); // "Vis ikke utført"
    ASSERT_EQ(dm->TidTable.recordCount(), 1);
    // REG_NR is 14, and 5 May plus 14 days is 19 May.
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate(2010, 5, 19));
    EXPECT_EQ(dm->TidTable.field(u"TEKST"_s).asString(), u"Service pumpe"_s);
    EXPECT_TRUE(w->button(u"UtfortSorter"_s)->isChecked());
    w->button(u"Historiesorter"_s)->click(); // "Vis utførte"
    ASSERT_EQ(dm->TidTable.recordCount(), 1);
    // The done record keeps its own date.
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate(2010, 5, 5));
}

TEST_P(TimeVinduTest, OverdueRecordsMoveToToday)
{
    // Dates are counted from the real day, since the window compares with the clock.
    const QDate today = QDate::currentDate();
    hours(today.addDays(-1), [](Table& t) { t.setValue(u"TEKST"_s, u"A"_s); });
    hours(today.addDays(-1), [](Table& t) {
        t.setValue(u"TEKST"_s, u"B"_s);
        t.setValue(u"UTFORT"_s, true);
    });
    hours(today.addDays(1), [](Table& t) { t.setValue(u"TEKST"_s, u"C"_s); });
    auto w = openWindow();
    // The move hangs on the button's context menu signal, which is sent directly here instead of
    // through a right click.
    Q_EMIT w->button(u"IdagKnapp"_s)->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(dm->TidTable.indexName(), u"DATO"_s);
    // A is overdue and moves to today. B is just as old but done, and C lies ahead, so both keep
    // their dates. Each is found by its text, since its place in the date order may have changed.
    for (const auto& [text, day] : {std::pair{u"A"_s, today}, std::pair{u"B"_s, today.addDays(-1)},
                                    std::pair{u"C"_s, today.addDays(1)}}) {
        ASSERT_TRUE(dm->TidTable.locate({u"TEKST"_s}, {text}));
        EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), day) << text.toStdString();
    }
}

TEST_P(TimeVinduTest, QuickPrintoutListsTheRecords)
{
    hours(QDate(2011, 5, 2), [](Table& t) {
        t.setValue(u"FRA"_s, u"07:30"_s);
        t.setValue(u"TIL"_s, u"15:30"_s);
        t.setValue(u"TEKST"_s, u"Montasje tavle"_s);
    });
    auto w = openWindow();
    // The printout goes to the PDF destination set up by the fixture, which pdfText() then reads.
    w->button(u"SpeedButton6"_s)->click();
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u"TIMELISTE"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Testfirma AS"_s));
    EXPECT_TRUE(text.contains(u"Timeregistrering"_s));
    // The line is compared exactly here. In the PDF text below the gap before the hours may vary,
    // because the text extraction sets its own spacing.
    EXPECT_EQ(timeListLine(dm->TidTable), u"02.05.2011 07:30 15:30  7.50 Montasje tavle"_s);
    EXPECT_TRUE(text.contains(QRegularExpression(u"02\\.05\\.2011 07:30 15:30 +7\\.50 Montasje tavle"_s)))
        << text.toStdString();
}

TEST_P(TimeVinduTest, KodeColumnShowsDoneAndReadColours)
{
    // Serves as the current row, so that its highlighting does not cover the colours of the two
    // rows under test.
    hours(QDate(2011, 5, 1), [](Table& t) { t.setValue(u"TEKST"_s, u"current"_s); });
    hours(QDate(2011, 5, 2), [](Table& t) { t.setValue(u"UTFORT"_s, true); });
    hours(QDate(2011, 5, 3), [](Table& t) {
        t.setValue(u"UTFORT"_s, false); // a new entry repeats the last one's flags
        t.setValue(u"AVLEST"_s, true);
    });
    auto w = openWindow();
    // Puts the cursor on that first record and lets the grid repaint before the picture is taken.
    tableops::firstRecord(dm->TidTable);
    QApplication::processEvents();
    TableGrid* grid = w->grid();
    // The viewport is captured rather than the whole grid, because visualRect() counts its
    // coordinates from the viewport.
    const QImage image = grid->viewport()->grab().toImage();
    const int kode = grid->tableModel()->columnOf(u"KODE"_s);
    ASSERT_EQ(kode, 0);
    // Takes one pixel just inside each edge of the cell at half its height. The left colour tells
    // whether the record is done and the right one whether it is read.
    auto colours = [&](int row) {
        const QRect cell = grid->visualRect(grid->tableModel()->index(row, kode));
        return std::pair{image.pixelColor(cell.left() + 1, cell.center().y()),
                         image.pixelColor(cell.right() - 1, cell.center().y())};
    };
    // Green stands for done or read, red for not done and yellow for unread.
    EXPECT_EQ(colours(1), (std::pair{QColor(0, 128, 0), QColor(255, 255, 0)})); // done, unread
    EXPECT_EQ(colours(2), (std::pair{QColor(255, 0, 0), QColor(0, 128, 0)}));   // not done, read
}

TEST_P(TimeVinduTest, BarsComeBackAsTheyWereLeft)
{
    {
        // The inner block lets the first window close and be destroyed before the second one is
        // made, which then has to rely on the stored record.
        auto w = openWindow();
        // No record yet: the navigation bar alone. A stored record is read as it stands.
        EXPECT_TRUE(w->knappPanel()->isVisible());
        EXPECT_FALSE(w->sorterPanel()->isVisible());
        EXPECT_FALSE(w->utstyrPanel()->isVisible());
        // The record has one digit per bar, in the order navigation, sort and equipment, with 1
        // for shown. A missing digit counts as 0, so "01" is read as "010".
        w->applyBarRecord(u"01"_s);
        EXPECT_EQ(w->barRecord(), u"010"_s);
        w->applyBarRecord(u"101"_s);
        EXPECT_EQ(w->barRecord(), u"101"_s);
        // The window is closed with "101", and the next one must open with the first and the third
        // bar shown.
        w->close();
    }
    auto w = openWindow();
    EXPECT_TRUE(w->knappPanel()->isVisible());
    EXPECT_FALSE(w->sorterPanel()->isVisible());
    EXPECT_TRUE(w->utstyrPanel()->isVisible());

    // The sort button follows its bar, whoever shows or hides it.
    QToolButton* sortButton = w->button(u"PanelKnapp"_s);
    EXPECT_FALSE(sortButton->isChecked());
    // The menu item has no name to search for, so it is picked out by its text.
    QAction* menuItem = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        menuItem = a->text() == u"&Filter knapperad"_s ? a : menuItem;
    ASSERT_TRUE(menuItem);
    menuItem->trigger();
    EXPECT_TRUE(w->sorterPanel()->isVisible());
    EXPECT_TRUE(sortButton->isChecked());
    sortButton->click();
    EXPECT_FALSE(w->sorterPanel()->isVisible());
    // Here the bar is shown by the record, neither by the menu nor by the button, and the button
    // must still follow.
    w->applyBarRecord(u"110"_s);
    EXPECT_TRUE(sortButton->isChecked());
}

TEST_P(TimeVinduTest, TheGridGivesItsViewToASpreadsheet)
{
    hours(QDate(2011, 5, 2), [](Table& t) {
        // The equals sign would make a spreadsheet read the text as a formula, and the semicolon
        // is the separator of the file. Both have to be handled for the text to stay in one cell.
        t.setValue(u"TEKST"_s, u"=Montasje; tavle"_s);
        t.setValue(u"INITIALER"_s, u"KL"_s);
    });
    hours(QDate(2011, 5, 3), [](Table& t) { t.setValue(u"INITIALER"_s, u"PH"_s); });
    hours(QDate(2011, 5, 4), [](Table& t) { t.setValue(u"INITIALER"_s, u"KL"_s); });
    auto w = openWindow();
    // Set after the window is open, so that the export must follow the view as it stands. The PH
    // record drops out.
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"INITIALER='KL'"_s));
    const QString path = home.file(u"timer.csv"_s);
    // Answers the file question with the path to write to.
    script.answer(0, path);
    QAction* csv = w->grid()->popupMenu()->findChild<QAction*>(u"EksporterCsv"_s);
    ASSERT_TRUE(csv);
    csv->trigger();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].kind, PromptKind::SaveFile);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The three bytes mark the file as UTF-8. They are skipped below so that they do not end up in
    // the first heading.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3); // the heading and the two records of the filter
    EXPECT_TRUE(lines[0].startsWith(u"dato;fra;til;tekst;initialer;timer;"_s)) << lines[0].toStdString();
    // The empty start and end times leave three separators in a row. The text has got an
    // apostrophe in front of the equals sign, and quotes around it because of the semicolon.
    EXPECT_TRUE(lines[1].startsWith(u"02.05.2011;;;\"'=Montasje; tavle\";KL;0;"_s)) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"04.05.2011;"_s));
}

TEST_P(TimeVinduTest, Screenshots)
{
    for (int d = 2; d <= 6; ++d) {
        // Initials, texts and the done mark alternate between even and odd days, day 4 has
        // priority and day 6 runs to 18:00, so the pictures show several kinds of rows.
        hours(QDate(2011, 5, d), [d](Table& t) {
            t.setValue(u"FRA"_s, u"07:00"_s);
            t.setValue(u"TIL"_s, d == 6 ? u"18:00"_s : u"15:30"_s);
            t.setValue(u"INITIALER"_s, d % 2 ? u"KL"_s : u"PH"_s);
            t.setValue(u"TEKST"_s, d % 2 ? u"Montasje tavle"_s : u"Kabling 2. etasje"_s);
            t.setValue(u"PROSJEKTNR"_s, 12.0);
            t.setValue(u"SYSTEMNR"_s, double(d % 3 + 1));
            t.setValue(u"UTFORT"_s, d % 2 == 0);
            t.setValue(u"PRIORITERT"_s, d == 4);
        });
    }
    // The settings are numbered from 1 and the list from 0, hence k - 1. They give the department
    // buttons of the dialog their texts.
    for (int k = 1; k <= 4; ++k)
        settings().writeString(
            u"Avdeling"_s + QString::number(k),
            QStringList{u"Egne timer"_s, u"Produksjon"_s, u"Anlegg"_s, u"Service"_s}[k - 1]);
    // The folder is fixed when the test is compiled and is created if it is not there.
    const QString folder = QStringLiteral(TAV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // Each width gets a new window and ends up in the file names, so the second round does not
    // overwrite the pictures of the first.
    for (const QSize& screen : {QSize(1366, 768), QSize(1024, 768)}) {
        const QString size = QString::number(screen.width());
        auto w = openWindow();
        // All three bars are shown together, so that each of them is laid out and can be measured.
        w->applyBarRecord(u"111"_s);
        w->button(u"SumLinjeKnapp"_s)->click();
        w->refreshCaptionAndSums();
        w->resize(screen);
        QApplication::processEvents();
        // Every bar fits the width: nothing of it is cut off at the right.
        for (QWidget* bar : {w->knappPanel(), w->sorterPanel(), w->utstyrPanel()})
            EXPECT_LE(bar->minimumSizeHint().width(), screen.width()) << bar->objectName().toStdString();
        // Qt does not lay a window out narrower than this, so a larger value would mean that it
        // does not fit the screen.
        EXPECT_LE(w->minimumSizeHint().width(), screen.width());
        EXPECT_TRUE(w->grab().save(folder + u"/timevindu-"_s + size + u".png"_s));
        w->openDataForm();
        // The dialog was opened by the window and not by the test, so it is fetched through
        // instance().
        TTimeDataForm* form = TTimeDataForm::instance();
        ASSERT_TRUE(form);
        QApplication::processEvents();
        EXPECT_LE(form->frameGeometry().width(), screen.width());
        EXPECT_TRUE(form->grab().save(folder + u"/timedataform-"_s + size + u".png"_s));
        // Closed before its window, so that no dialog is left when the next round opens one.
        form->close();
        w->close();
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TimeVinduTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
