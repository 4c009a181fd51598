/*
 * Tests the task list window on the hours table: its view filters, its buttons and menu, and how
 * its cells are drawn. Jobs are posted through the fixture, the window is shown, and the checks
 * look at the table's filter and records, at the state of the buttons or at single pixels of the
 * grid. The window and the tests share one table object, so a filter set by a button decides which
 * records a test can reach, and moving the cursor in a test changes what the buttons offer.
 */
#include "data/rules/lastentry.h"
#include "data/rules/publicholidays.h"
#include "data/table/tablemodel.h"
#include "taskfixture.h"
#include "tasks/holidaymark.h"
#include "tasks/taskcelldelegate.h"
#include "tasks/taskform.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"

#include <QAction>
#include <QStyle>
#include <QToolButton>

using namespace tav;
using namespace tav::test;

namespace {

class TaskFormTest : public TaskWindowTest
{
protected:
    // The user name has to be set before this call, since showing the window filters the table on
    // that user's open jobs. The caller owns the window.
    std::unique_ptr<TTaskForm> openList()
    {
        auto w = std::make_unique<TTaskForm>(*dm);
        w->resize(1000, 500);
        w->show();
        return w;
    }
    // Collects the text of the records the current filter lets through. They are sorted, so a
    // check says which jobs are shown and not in what order.
    QStringList texts()
    {
        QStringList shown;
        table::Table& t = dm->TidTable;
        for (int row = 0; row < t.recordCount(); ++row)
            shown << t.valueAt(row, t.field(u"TEKST"_s).index()).toString();
        shown.sort();
        return shown;
    }
};

TEST_P(TaskFormTest, TheFilterButtonsAndThePersonSwitch)
{
    settings().setUserName(u"klausen"_s); // INITIALER holds four characters
    job({daysFromToday(0, QTime(14, 30)), u"KLAU"_s, false, 0, u"idag-åpen"_s});
    job({daysFromToday(-1), u"KLAU"_s, true, 0, u"igår-utført"_s});
    job({daysFromToday(2), u"KLAU"_s, false, 0, u"snart"_s});
    job({daysFromToday(0), u"PER"_s, true, 0, u"per-idag"_s});
    auto w = openList();
    const QString d1 = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    const QString d2 = QDate::currentDate().addDays(1).toString(u"dd.MM.yyyy"_s);

    const struct
    {
        const char16_t* button;
        bool everyone;
        QString filter;
        QStringList shown;
    } cases[] = {
        {u"UtfortSorter", false, u"INITIALER='KLAU' AND UTFORT=FALSE"_s, {u"idag-åpen"_s, u"snart"_s}},
        {u"Historiesorter", false, u"INITIALER='KLAU' AND UTFORT=TRUE"_s, {u"igår-utført"_s}},
        {u"Historiesorter", true, u"UTFORT=TRUE"_s, {u"igår-utført"_s, u"per-idag"_s}},
        {u"idagknapp",
         true,
         u"DATO>='"_s + d1 + u"' AND DATO<'"_s + d2 + u"'"_s,
         {u"idag-åpen"_s, u"per-idag"_s}},
        {u"idagknapp",
         false,
         u"INITIALER='KLAU' AND DATO>='"_s + d1 + u"' AND DATO<'"_s + d2 + u"'"_s,
         {u"idag-åpen"_s}},
        {u"Visalleknapp", false, u"INITIALER='KLAU'"_s, {u"idag-åpen"_s, u"igår-utført"_s, u"snart"_s}},
        {u"Visalleknapp", true, QString(), {u"idag-åpen"_s, u"igår-utført"_s, u"per-idag"_s, u"snart"_s}},
    };
    EXPECT_EQ(dm->TidTable.filter(), cases[0].filter) << "a show starts on the user's open jobs";
    // The user name is cut to four letters and put in capitals: klausen becomes KLAU.
    EXPECT_EQ(rules::lastEntry().initials, u"KLAU"_s);
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.button);
        // Gruppe switches between one person and everyone, so it is clicked just when the state
        // differs from the case; a needless click would turn it the wrong way.
        if (w->everyone() != c.everyone)
            w->button(u"Gruppe"_s)->click();
        w->button(name)->click();
        // The filter text counts only while filtering is on; otherwise it is compared as empty.
        EXPECT_EQ(dm->TidTable.isFiltered() ? dm->TidTable.filter() : QString(), c.filter)
            << name.toStdString();
        EXPECT_EQ(texts(), c.shown) << name.toStdString() << " " << c.everyone;
        EXPECT_TRUE(w->button(name)->isChecked());
    }

    // The menu's check marks follow the buttons; its items work as the buttons do.
    w->action(u"Ikke utførte"_s)->trigger();
    EXPECT_TRUE(w->button(u"UtfortSorter"_s)->isChecked());
    // The last case left the list showing everyone, so this trigger switches back to the user's
    // own jobs.
    w->action(u"Vis for alle"_s)->trigger();
    EXPECT_FALSE(w->everyone());
    EXPECT_EQ(dm->TidTable.filter(), u"INITIALER='KLAU' AND UTFORT=FALSE"_s);

    // The next show starts again on the user's open jobs, and the filter stays when the list closes.
    w->button(u"Historiesorter"_s)->click();
    w->close();
    EXPECT_EQ(dm->TidTable.filter(), u"INITIALER='KLAU' AND UTFORT=TRUE"_s);
    w->show();
    EXPECT_EQ(dm->TidTable.filter(), u"INITIALER='KLAU' AND UTFORT=FALSE"_s);
    EXPECT_TRUE(w->button(u"UtfortSorter"_s)->isChecked());
}

TEST_P(TaskFormTest, TheJobButtonsFollowTheCurrentRecord)
{
    const table::Bookmark done = job({daysFromToday(-3), u"KL"_s, true, 4, u"utført"_s});
    const table::Bookmark plain = job({daysFromToday(-2), u"KL"_s, false, 0, u"vanlig"_s});
    const table::Bookmark standard = job({daysFromToday(-1), u"KL"_s, false, 4, u"standard"_s});
    auto w = openList();
    // The list starts on open jobs alone. Without the wider view the done job would be filtered
    // out and gotoBookmark could not reach it.
    w->button(u"Visalleknapp"_s)->click();

    const struct
    {
        // A next job needs a standard job, here number 4, but the done flag outranks it: the first
        // record has number 4 too and offers nothing.
        table::Bookmark record;
        bool done, next, postpone;
    } cases[] = {{done, false, false, false}, {plain, true, false, true}, {standard, true, true, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(dm->TidTable.gotoBookmark(c.record));
        const QString text = dm->TidTable.field(u"TEKST"_s).asString();
        EXPECT_EQ(w->button(u"HistorieKnapp"_s)->isEnabled(), c.done) << text.toStdString();
        EXPECT_EQ(w->button(u"Jobbknapp"_s)->isEnabled(), c.next) << text.toStdString();
        EXPECT_EQ(w->button(u"morgenknapp"_s)->isEnabled(), c.postpone) << text.toStdString();
        EXPECT_EQ(w->action(u"Merk som utført og lag ny jobb"_s)->isEnabled(), c.next) << text.toStdString();
        EXPECT_EQ(w->action(u"Utsett jobb til i morgen"_s)->isEnabled(), c.postpone) << text.toStdString();
    }

    // "i morgen" moves the open job to tomorrow; "Utført" marks it done and the buttons switch off.
    ASSERT_TRUE(dm->TidTable.gotoBookmark(plain));
    w->button(u"morgenknapp"_s)->click();
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate::currentDate().addDays(1));
    ASSERT_TRUE(dm->TidTable.gotoBookmark(plain));
    w->button(u"HistorieKnapp"_s)->click();
    EXPECT_TRUE(dm->TidTable.field(u"UTFORT"_s).asBoolean());
    EXPECT_FALSE(w->button(u"morgenknapp"_s)->isEnabled());

    // A done job is never postponed, whoever asks.
    ASSERT_TRUE(dm->TidTable.gotoBookmark(done));
    // Called directly because the button is disabled for a done job. The date staying three days
    // back shows that the handler guards against this itself.
    w->morgenknappClick();
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate::currentDate().addDays(-3));
}

TEST_P(TaskFormTest, PropertiesOpenTheEntryDialogAndTheFileMenuTheTimeWindow)
{
    job({daysFromToday(0), u"KL"_s, false, 0, u"jobb"_s});
    auto w = openList();
    const table::TableModel* model = w->grid()->tableModel();
    const QRect cell = w->grid()->visualRect(model->index(0, model->columnOf(u"TEKST"_s)));
    // Three ways to open the entry dialog follow: a double click on a cell, Ctrl+Return and
    // SpeedButton1. The menu item then opens the time window, and opened lists the four calls in
    // order.
    QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::keyClick(w->grid(), Qt::Key_Return, Qt::ControlModifier);
    w->button(u"SpeedButton1"_s)->click();
    w->action(u"Start timeregistrering"_s)->trigger();
    EXPECT_EQ(opened, (QStringList{u"timeEntry"_s, u"timeEntry"_s, u"timeEntry"_s, u"timeGeneral"_s}));

    // A new record from the list: the entry dialog opens on it, and it is the user's and open.
    rules::lastEntry().done = true;
    opened.clear();
    auto* navigator = w->findChild<TableNavigator*>(u"DBNavigator1"_s);
    ASSERT_TRUE(navigator);
    QToolButton* insert = navigator->button(TableNavigator::Insert);
    insert->click();
    EXPECT_EQ(opened, QStringList{u"timeEntry"_s});
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Insert);
    EXPECT_FALSE(dm->TidTable.field(u"UTFORT"_s).asBoolean());
    EXPECT_EQ(dm->TidTable.field(u"INITIALER"_s).asString(), u"KL"_s);
    dm->TidTable.cancel();
}

TEST_P(TaskFormTest, CellsShowDoneReadAndWeekdayColoursAndPrioritisedTextInBold)
{
    QDate saturday = QDate::currentDate();
    // Day 6 is Saturday in Qt, so the loop moves on by zero to six days and the job is never in
    // the past.
    while (saturday.dayOfWeek() != 6)
        saturday = saturday.addDays(1);
    job({QDateTime(saturday, QTime(0, 0)), u"KL"_s, false, 0, u"Viktig"_s, true});
    auto w = openList();
    w->resize(1366, 500);
    TableGrid* grid = w->grid();
    const table::TableModel* model = grid->tableModel();
    const int kode = model->columnOf(u"KODE"_s);
    const int tekst = model->columnOf(u"TEKST"_s);
    ASSERT_GE(kode, 0);
    ASSERT_GE(tekst, 0);
    // With no selection and no current cell, no highlight covers the colours to be read.
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    const QImage picture = grid->viewport()->grab().toImage();
    const QRect kodeCell = grid->visualRect(model->index(0, kode));
    // The KODE cell shows two colours side by side, so it is read two pixels in from each edge.
    // The text cell is read in its top right corner, clear of the letters.
    EXPECT_EQ(picture.pixelColor(kodeCell.left() + 2, kodeCell.center().y()), QColor(255, 0, 0)) << "open";
    EXPECT_EQ(picture.pixelColor(kodeCell.right() - 2, kodeCell.center().y()), QColor(255, 255, 0))
        << "unread";
    const QRect textCell = grid->visualRect(model->index(0, tekst));
    EXPECT_EQ(picture.pixelColor(textCell.right() - 2, textCell.top() + 2), QColor(240, 240, 255))
        << "Saturday";

    // 6 March 2011 was a Sunday and 7 March a Monday.
    EXPECT_EQ(TaskCellDelegate::weekdayColour(QDate(2011, 3, 6)), QColor(255, 240, 240));
    EXPECT_EQ(TaskCellDelegate::weekdayColour(QDate(2011, 3, 7)), QColor(240, 255, 255));

    // A few days of a week for the picture.
    for (int d = -3; d < 4; ++d)
        job({daysFromToday(d, QTime(7 + d + 3, 0)), u"KL"_s, d < 0, d == 1 ? 3.0 : 0.0,
             u"Serviceoppdrag %1"_s.arg(d + 4), d == 2});
    w->button(u"Visalleknapp"_s)->click();
    w->resize(1366, 768);
    screenshot(*w, u"oppgaveliste"_s);
}

TEST_P(TaskFormTest, AJobOnAHolidayHasItsDateInRedWithTheHolidaysName)
{
    // 18 May becomes a holiday through this setting alone, while 17 May is one by the calendar and
    // 16 May is the plain day to compare with.
    rules::holidaySettings().extraDays = rules::parseExtraHolidays(u"18.05"_s);
    job({QDateTime(QDate(2011, 5, 16), QTime(8, 0)), u"KL"_s, false, 0, u"Vanlig dag"_s});
    job({QDateTime(QDate(2011, 5, 17), QTime(8, 0)), u"KL"_s, false, 0, u"Nasjonaldag"_s});
    job({QDateTime(QDate(2011, 5, 18), QTime(8, 0)), u"KL"_s, false, 0, u"Firmaets fridag"_s});
    auto w = openList();
    TableGrid* grid = w->grid();
    const table::TableModel* model = grid->tableModel();
    const int dato = model->columnOf(u"DATO"_s);
    ASSERT_GE(dato, 0);
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    const auto* cells = qobject_cast<TaskCellDelegate*>(grid->itemDelegate());
    ASSERT_TRUE(cells);
    const QImage picture = grid->viewport()->grab().toImage();
    table::Table& t = dm->TidTable;
    const QMap<QString, QString> expected{{u"Vanlig dag"_s, QString()},
                                          {u"Nasjonaldag"_s, u"Grunnlovsdagen"_s},
                                          {u"Firmaets fridag"_s, u"Fridag"_s}};
    ASSERT_EQ(t.recordCount(), 3);
    // Rows are matched by their text, so their order in the grid doesn't matter. The pixel check
    // works both ways: the holiday colour must be there when a name is expected and absent when
    // none is.
    for (int row = 0; row < t.recordCount(); ++row) {
        const QString text = t.valueAt(row, t.field(u"TEKST"_s).index()).toString();
        EXPECT_EQ(cells->holidayOf(row), expected.value(text)) << text.toStdString();
        const QRect cell = grid->visualRect(model->index(row, dato));
        EXPECT_EQ(picture.pixelColor(cell.right() - 2, cell.top() + 2) == tasks::holidayBackground(),
                  !expected.value(text).isEmpty())
            << text.toStdString();
    }
    w->resize(1366, 768);
    screenshot(*w, u"oppgaveliste-helligdag"_s);
}

TEST_P(TaskFormTest, NoCellIsCutAtEitherWindowSize)
{
    job({QDateTime(QDate(2011, 5, 16), QTime(8, 0)), u"KL"_s, false, 12, u"Service med klokkeslett"_s, true});
    job({QDateTime(QDate(2011, 5, 17), QTime(0, 0)), u"KL"_s, false, 0, u"Uten klokkeslett"_s});
    auto w = openList();
    TableGrid* grid = w->grid();
    const table::TableModel* model = grid->tableModel();
    const auto* cells = qobject_cast<TaskCellDelegate*>(grid->itemDelegate());
    ASSERT_TRUE(cells);
    const int dato = model->columnOf(u"DATO"_s);
    ASSERT_GE(dato, 0);
    table::Table& t = dm->TidTable;
    ASSERT_EQ(t.recordCount(), 2);
    // The room a Qt item view keeps beside the text, on both sides: a frame margin of 2 gives 2 *
    // (2 + 1) = 6 pixels.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        w->resize(std::min(w->width(), size.width()), std::min(w->height(), size.height() - 40));
        for (int row = 0; row < t.recordCount(); ++row) {
            for (int c = 0; c < model->columnCount(); ++c) {
                // Measures the text the delegate draws, which can be shorter than the stored
                // value, as in the date column.
                const QString shown = cells->shownText(model->index(row, c));
                QFont font = grid->font();
                font.setBold(true); // the widest a cell is drawn
                EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown) + margins, grid->columnWidth(c))
                    << shown.toStdString() << " at " << size.width();
            }
        }
    }
    // The date column keeps the date; the time of day the date carries is in its tooltip.
    const int timed = t.valueAt(0, t.field(u"TEKST"_s).index()).toString() == u"Uten klokkeslett"_s ? 1 : 0;
    EXPECT_EQ(cells->shownText(model->index(timed, dato)), u"16.05.2011"_s);
    EXPECT_EQ(cells->dateTipOf(timed), u"16.05.2011 08:00:00"_s);
    EXPECT_EQ(cells->shownText(model->index(1 - timed, dato)), u"17.05.2011"_s);
    // This job is at midnight, so there is no time to tell and the tooltip holds just the
    // holiday's name.
    EXPECT_EQ(cells->dateTipOf(1 - timed), u"Grunnlovsdagen"_s);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TaskFormTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
