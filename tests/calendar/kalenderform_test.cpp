/*
 * Drives the calendar form with simulated mouse and button events and checks the board behind it,
 * the labels and the finished plan. Clock times are turned into board pixels, a drag paints,
 * erases or moves cells of the week shown, and accept() turns the marks into a plan of dated
 * periods. The last test goes the whole way: it opens the form from the time window, paints in it,
 * presses OK and finds the periods as new records in the hours table. Scripted answers and dialog
 * handlers are queued before the action that needs them.
 */
#include "../time/timefixture.h"
#include "calendar/kalenderboard.h"
#include "calendar/kalenderform.h"
#include "data/rules/publicholidays.h"
#include "time/timevindu.h"
#include "widgets/windowopeners.h"

#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using namespace tav::calendar;

namespace {

class KalenderFormTest : public TimeWindowTest
{
protected:
    // Gives the pixel for a day and a clock time. An hour is 24 pixels high, so a quarter is 6,
    // and the extra pixel puts the point inside the row instead of on its edge: 11:45 gives 264 +
    // 18 + 1 = 283.
    static QPoint at(int day, int hour, int minute = 0)
    {
        return {dayCenter(day), hour * 24 + minute * 24 / 60 + 1};
    }
    // Presses, moves by way of the midpoint and releases. The board sees just these few positions,
    // so a long drag also tests that the cells between them are filled.
    static void drag(QWidget* board, Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(board, button, Qt::NoModifier, from);
        QTest::mouseMove(board, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(board, to);
        QTest::mouseRelease(board, button, Qt::NoModifier, to);
    }
    static void screenshot(QWidget& w, const QString& name)
    {
        // Saving an image does not create missing directories, so the folder is made first.
        QDir().mkpath(QStringLiteral(TAV_SCREENSHOT_DIR));
        for (const QSize size : {QSize(1366, 768), QSize(1024, 768)})
            EXPECT_TRUE(w.grab().save(QStringLiteral(TAV_SCREENSHOT_DIR "/") + name + u"-"_s +
                                      QString::number(size.width()) + u".png"_s));
    }
};

TEST_P(KalenderFormTest, TheLeftButtonPaintsOnlyOnTheBoard)
{
    TKalenderForm form;
    form.setYear(2011);
    form.setStartWeek(19);
    form.show();
    KalenderBoard* board = form.boardWidget();
    ASSERT_EQ(form.shownWeek(), 19);

    drag(board, Qt::LeftButton, at(1, 8), at(1, 11, 45));
    // From 08:00 to a pointer at 11:45 the slots 33 to 48 are painted: 11:45 lies in slot 48, and
    // the half hour it belongs to is painted to its end at 12:00.
    for (int s = 30; s <= 50; ++s)
        EXPECT_EQ(form.board().at(19, 1, s), s >= 33 && s <= 48 ? 1 : 0) << s;
    // The labels follow the last position of the pointer, not the start of the drag.
    EXPECT_EQ(form.findChild<QLabel*>(u"NrLabel"_s)->text(), u"Mandag"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"TidLabel"_s)->text(), u"11:45"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"DatoLabel"_s)->text(), u"02.05.2011"_s);

    // The hour ruler and places beyond the board write nothing, and the labels empty.
    drag(board, Qt::LeftButton, QPoint(5, 100), QPoint(5, 400));
    // This drag begins on the board, on Thursday at 23:00, and leaves it at the bottom, since the
    // board is 576 pixels high. The check below therefore leaves out Thursday from slot 93 along
    // with Monday's block.
    drag(board, Qt::LeftButton, at(4, 23), QPoint(dayCenter(4), 700));
    EXPECT_EQ(form.findChild<QLabel*>(u"NrLabel"_s)->text(), QString());
    for (int day = 1; day <= 7; ++day)
        for (int s = 1; s <= kSlots; ++s)
            if (!(day == 1 && s >= 33 && s <= 48) && !(day == 4 && s >= 93)) {
                ASSERT_EQ(form.board().at(19, day, s), 0) << day << " " << s;
            }

    // Markers 1 and 2 on the same half hour, then erasing with only marker 2 pressed.
    form.findChild<QToolButton*>(u"Bknapp"_s)->setChecked(true);
    drag(board, Qt::LeftButton, at(2, 10), at(2, 10));
    // Marker 2 is added to marker 1, which is already on when the form opens: 1 | 2 = 3.
    EXPECT_EQ(form.board().at(19, 2, 41), 3);
    form.findChild<QToolButton*>(u"SKnapp"_s)->setChecked(false);
    form.findChild<QToolButton*>(u"SlettKnapp"_s)->click();
    drag(board, Qt::LeftButton, at(2, 10), at(2, 10));
    // Erasing keeps the pressed markers and removes the others, so 3 becomes 2 in both quarters of
    // the half hour.
    EXPECT_EQ(form.board().at(19, 2, 41), 2);
    EXPECT_EQ(form.board().at(19, 2, 42), 2);
}

TEST_P(KalenderFormTest, HolidaysAreRedWithTheirNames)
{
    // The holiday settings are shared by the whole program. The destructor puts the copy back even
    // when an ASSERT leaves the test early.
    const struct Restore
    {
        rules::HolidaySettings kept = rules::holidaySettings();
        ~Restore() { rules::holidaySettings() = kept; }
    } restore;
    // 20 April 2011 is the Wednesday of the week shown, so this extra day turns up as day 3 with
    // the general name "Fridag".
    rules::holidaySettings().extraDays = rules::parseExtraHolidays(u"20.04"_s);
    TKalenderForm form;
    form.setYear(2011);
    form.setStartWeek(17); // 18 to 24 April 2011, the week before Easter Monday
    form.resize(form.sizeHint());
    form.show();
    auto* header = form.findChild<QWidget*>(u"DagHode"_s);
    ASSERT_TRUE(header);
    const QImage picture = header->grab().toImage();
    const QColor tint(255, 222, 222);
    const struct
    {
        int day;
        QString name;
    } days[] = {{1, {}}, {3, u"Fridag"_s},     {4, u"Skjærtorsdag"_s}, {5, u"Langfredag"_s},
                {6, {}}, {7, u"1. påskedag"_s}};
    for (const auto& d : days) {
        // The tint must be there exactly when the day has a name, so the plain days 1 and 6 are
        // tested for having none.
        EXPECT_EQ(picture.pixelColor(dayCenter(d.day) - 24, 3) == tint, !d.name.isEmpty()) << d.day;
        QTest::mouseMove(form.boardWidget(), at(d.day, 9));
        EXPECT_EQ(form.findChild<QLabel*>(u"HelligdagLabel"_s)->text(), d.name) << d.day;
    }
    screenshot(form, u"kalender-paske"_s);
}

TEST_P(KalenderFormTest, EitherRightOrMiddleButtonMovesABlock)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        TKalenderForm form;
        form.setYear(2011);
        form.show();
        KalenderBoard* board = form.boardWidget();
        // No start week is set, so the form shows week 1, and the marks are put there directly.
        form.board().set(1, 1, 37, 1); // Monday 09:00-09:30, the quarters marked differently
        form.board().set(1, 1, 38, 3);

        drag(board, button, at(1, 9), at(3, 13));
        EXPECT_EQ(form.board().at(1, 1, 37), 0) << int(button);
        // The block moves from slot 37 to slot 53, 13:00, and the two quarters keep their own
        // markers.
        EXPECT_EQ(form.board().at(1, 3, 53), 1) << int(button);
        EXPECT_EQ(form.board().at(1, 3, 54), 3) << int(button);

        // Released over the hour ruler, the block goes back to Wednesday.
        drag(board, button, at(3, 13), QPoint(5, 13 * 24));
        EXPECT_EQ(form.board().at(1, 3, 53), 1) << int(button);
        EXPECT_EQ(form.board().at(1, 3, 54), 3) << int(button);
        // After the drop nothing may be left lifted, or a later drop could write it again.
        EXPECT_FALSE(form.board().hasCut());
    }
}

TEST_P(KalenderFormTest, OkAsksWhetherOtherPaintedWeeksGoToo)
{
    for (bool takeThem : {true, false}) {
        TKalenderForm form;
        form.setYear(2011);
        form.setStartWeek(20);
        form.show();
        form.board().set(20, 1, 33, 1);
        form.board().set(19, 1, 33, 2);
        // The answer is queued before accept(), which asks during the call. Answer 0 takes the
        // other weeks along, answer 1 leaves them out.
        script.answer(takeThem ? 0 : 1);
        form.accept();
        // The list of questions is kept from one pass to the next, hence one and then two.
        ASSERT_EQ(script.asked().size(), takeThem ? 1 : 2);
        EXPECT_EQ(script.asked().back().texts.join(u" "_s),
                  u"Andre uker har også markeringer. Vil du ta dem med?"_s);
        ASSERT_EQ(form.plan().size(), takeThem ? 2 : 1);
        // Periods come in date order: with both weeks the first is Monday of week 19, otherwise
        // Monday of week 20, the week shown.
        EXPECT_EQ(form.plan().front().date, takeThem ? QDate(2011, 5, 2) : QDate(2011, 5, 9));
    }

    TKalenderForm alone;
    alone.setYear(2011);
    alone.show();
    alone.board().set(1, 1, 33, 1);
    alone.accept();
    EXPECT_EQ(script.asked().size(), 2) << "only the week shown is painted: no question";
    EXPECT_EQ(alone.plan().size(), 1);

    TKalenderForm cancelled;
    cancelled.show();
    cancelled.board().set(1, 1, 33, 1);
    cancelled.reject();
    EXPECT_TRUE(cancelled.plan().isEmpty());
}

TEST_P(KalenderFormTest, TheTimeWindowTakesThePaintedWeekIntoTheHours)
{
    settings().writeString(u"Avdeling1"_s, u"Service og vedlikehold av anlegg"_s);
    hours(QDate(2011, 5, 2), [](table::Table& t) {
        t.setValue(u"PROSJEKTNR"_s, 7);
        t.setValue(u"INITIALER"_s, u"KL"_s);
        t.setValue(u"FRA"_s, u"07:00"_s);
        t.setValue(u"TIL"_s, u"08:00"_s);
    });
    TKalenderForm::install(*dm);
    TTimeVindu window(*dm);
    window.show();

    // The handler must be queued before the click, because the dialog opens, is worked through and
    // closes while the click is being handled.
    dialogs.push_back([](QDialog& d) {
        auto& form = dynamic_cast<TKalenderForm&>(d);
        EXPECT_EQ(form.windowTitle(), u"Prosjekt 7, KL"_s);
        EXPECT_EQ(form.findChild<QToolButton*>(u"SKnapp"_s)->text(), u"Service og vedlikeho"_s)
            << "cut to 20 characters";
        EXPECT_EQ(form.findChild<QToolButton*>(u"RKnapp"_s)->text(), u"3"_s);
        EXPECT_EQ(form.findChild<QLabel*>(u"AarLabel"_s)->text(), u"2011"_s);
        EXPECT_EQ(form.shownWeek(), 19) << "the week of the last entry, Monday 2 May";
        drag(form.boardWidget(), Qt::LeftButton, at(2, 8), at(2, 11, 45));
        form.findChild<QToolButton*>(u"Bknapp"_s)->setChecked(true);
        // Marker 1 is still pressed, so this block has both markers. It covers two half hours,
        // 12:00 to 13:00.
        drag(form.boardWidget(), Qt::LeftButton, at(3, 12), at(3, 12, 30));
        screenshot(form, u"kalender"_s);
        form.findChild<QToolButton*>(u"OkKnapp"_s)->click();
        return form.result();
    });
    window.button(u"SpeedButton1"_s)->click();
    EXPECT_TRUE(window.button(u"SpeedButton1"_s)->isEnabled());

    table::Table& t = dm->TidTable;
    // The record from the start and one for each of the two painted blocks.
    EXPECT_EQ(t.recordCount(), 3);
    ASSERT_TRUE(t.locate({u"FRA"_s}, {u"08:00"_s}));
    EXPECT_EQ(t.field(u"DATO"_s).asDateTime().date(), QDate(2011, 5, 3));
    EXPECT_EQ(t.field(u"TIL"_s).asString(), u"12:00"_s);
    EXPECT_EQ(t.field(u"TYPE"_s).asInteger(), 0);
    // The four hours from 08:00 to 12:00 are stored as 3.5: half an hour is taken off.
    EXPECT_DOUBLE_EQ(t.field(u"TIMER"_s).asFloat(), 3.5);
    ASSERT_TRUE(t.locate({u"FRA"_s}, {u"12:00"_s}));
    EXPECT_EQ(t.field(u"DATO"_s).asDateTime().date(), QDate(2011, 5, 4));
    EXPECT_EQ(t.field(u"TIL"_s).asString(), u"13:00"_s);
    // Marker 1 alone gave type 0 above; with marker 2 added the period is stored as type 2.
    EXPECT_EQ(t.field(u"TYPE"_s).asInteger(), 2);
    EXPECT_EQ(t.field(u"INITIALER"_s).asString(), u"KL"_s) << "the defaults of a new record";
}

// These window tests run on Sqlite alone.
INSTANTIATE_TEST_SUITE_P(Sqlite, KalenderFormTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
