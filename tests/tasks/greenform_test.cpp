/*
 * Tests the reminder note, a single shared window that shows one job and acts on it through its
 * buttons. Jobs are posted with the fixture's helper, the note is opened by the reminder check or
 * by showNote, and results are read back from the table or from the note's own fields. The note
 * has to work on its own job's record, whatever the hours table's filter and cursor point at.
 */
#include "taskfixture.h"
#include "tasks/greenform.h"
#include "tasks/holidaymark.h"
#include "tasks/taskform.h"

#include <QLineEdit>
#include <QPushButton>

using namespace tav;
using namespace tav::test;

namespace {

class GreenFormTest : public TaskWindowTest
{
protected:
    void TearDown() override
    {
        // The note is shared and outlives the test body, so it is released before the base class
        // undoes its set-up.
        TGreenForm::release();
        TaskWindowTest::TearDown();
    }
    static QPushButton* push(const QString& name)
    {
        return TGreenForm::instance()->findChild<QPushButton*>(name);
    }
    // Reads the record afresh from the table, so the answer doesn't depend on what the note shows.
    // A record that can't be read counts as not done.
    bool isDone(const table::Bookmark& record)
    {
        const auto stored = rules::readJob(*dm, record);
        return stored && stored->done;
    }
};

TEST_P(GreenFormTest, TheReminderShowsAnOpenJobUpToTodayAndMovesNoCursor)
{
    // None of these three calls for a reminder: the first lies ahead, the second is done and the
    // third belongs to PER.
    job({daysFromToday(1), u"KL"_s, false, 0, u"i morgen"_s});
    job({daysFromToday(-5), u"KL"_s, true, 0, u"gammel, utført"_s});
    job({daysFromToday(-2), u"PER"_s, false, 0, u"ikke min"_s});
    table::Table& t = dm->TidTable;
    ASSERT_TRUE(tableops::filterTable(t, u"INITIALER='PER'"_s));
    const table::Bookmark before = t.bookmark();

    TGreenForm::reminderCheck(*dm);
    EXPECT_EQ(TGreenForm::instance(), nullptr) << "the nearest open job is tomorrow's";

    job({daysFromToday(-1, QTime(13, 0)), u"KL"_s, false, 0, u"i går"_s});
    job({daysFromToday(0, QTime(23, 0)), u"KL"_s, false, 0, u"i kveld"_s});
    // Posting the two jobs may have moved the cursor, so it is put back before the check that must
    // leave it alone.
    ASSERT_TRUE(t.gotoBookmark(before));
    TGreenForm::reminderCheck(*dm);
    ASSERT_NE(TGreenForm::instance(), nullptr);
    EXPECT_TRUE(TGreenForm::instance()->isVisible());
    EXPECT_EQ(TGreenForm::instance()->windowTitle(), u"HUSK:"_s);
    EXPECT_EQ(TGreenForm::instance()->findChild<QLineEdit*>(u"dbTekst"_s)->text(), u"i går"_s);
    EXPECT_EQ(t.filter(), u"INITIALER='PER'"_s);
    EXPECT_EQ(t.bookmark(), before);
    screenshot(*TGreenForm::instance(), u"huskelapp"_s);
}

TEST_P(GreenFormTest, TheNoteActsOnItsOwnJobAfterTheCursorMoved)
{
    const table::Bookmark mine = job({daysFromToday(-1), u"KL"_s, false, 0, u"notatets jobb"_s});
    const table::Bookmark other = job({daysFromToday(-1), u"KL"_s, false, 0, u"en annen"_s});
    const table::Bookmark hidden = job({daysFromToday(0), u"PER"_s, false, 0, u"pers jobb"_s});
    TGreenForm::showNote(*dm);
    ASSERT_EQ(TGreenForm::instance()->job()->record, mine);
    EXPECT_FALSE(push(u"NyJobbKnapp"_s)->isEnabled()) << "no standard job";

    // The hours table moves on, and even shows only another person's jobs.
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"INITIALER='PER'"_s));
    ASSERT_EQ(dm->TidTable.bookmark(), hidden);
    push(u"UtfortKnapp"_s)->click();
    EXPECT_TRUE(isDone(mine));
    EXPECT_FALSE(isDone(other));
    EXPECT_FALSE(isDone(hidden));

    // A done job offers neither done, nor a next job, nor a postponement.
    EXPECT_FALSE(push(u"UtfortKnapp"_s)->isEnabled());
    EXPECT_FALSE(push(u"UtsettKnapp"_s)->isEnabled());
    EXPECT_FALSE(push(u"NyJobbKnapp"_s)->isEnabled());
    EXPECT_TRUE(push(u"DetaljerKnapp"_s)->isEnabled());
}

TEST_P(GreenFormTest, PostponingMovesTheNotesJobToTomorrow)
{
    const table::Bookmark mine = job({daysFromToday(-4), u"KL"_s, false, 7, u"filterskift"_s});
    job({daysFromToday(-4), u"KL"_s, false, 0, u"annen"_s});
    TGreenForm::showNote(*dm);
    EXPECT_TRUE(push(u"NyJobbKnapp"_s)->isEnabled());
    // Puts the table on the other job, which the click must not touch. The note's job is four days
    // late, so the expected date also shows that tomorrow is counted from today and not from the
    // job's old date.
    ASSERT_TRUE(dm->TidTable.locate({u"TEKST"_s}, {u"annen"_s}));
    push(u"UtsettKnapp"_s)->click();
    const auto stored = rules::readJob(*dm, mine);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->date.date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(TGreenForm::instance()->findChild<QLineEdit*>(u"dbDato"_s)->text(),
              QDate::currentDate().addDays(1).toString(u"dd.MM.yyyy"_s));
}

TEST_P(GreenFormTest, TheInstalledCheckRunsAtMostOnceASecond)
{
    job({daysFromToday(-1), u"KL"_s, false, 0, u"i går"_s});
    TTaskForm::install(*dm, nullptr);
    openWindow(windowOpeners().reminderCheck, nullptr);
    ASSERT_NE(TGreenForm::instance(), nullptr);
    TGreenForm::instance()->close();
    // The closed note is deleted through a posted event, and no event loop runs here, so the
    // pending deletion is carried out by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(TGreenForm::instance(), nullptr);
    // The job is still open and overdue, so it is the time limit that keeps these twenty calls
    // from showing the note again.
    for (int i = 0; i < 20; ++i)
        openWindow(windowOpeners().reminderCheck, nullptr);
    EXPECT_EQ(TGreenForm::instance(), nullptr) << "the mouse moving over the button asks again at once";
}

TEST_P(GreenFormTest, AJobOnAHolidayHasItsDateMarkedWithTheHolidaysName)
{
    // Makes 18 May a day off besides the public holidays. It has no name of its own and is shown
    // as Fridag, while 17 May gets its proper name.
    rules::holidaySettings().extraDays = rules::parseExtraHolidays(u"18.05"_s);
    const table::Bookmark national =
        job({QDateTime(QDate(2011, 5, 17), QTime(8, 0)), u"KL"_s, false, 0, u"Nasjonaldag"_s});
    const table::Bookmark dayOff = job({QDate(2011, 5, 18).startOfDay(), u"KL"_s, false, 0, u"Fridag"_s});
    const table::Bookmark plain = job({QDate(2011, 5, 19).startOfDay(), u"KL"_s, false, 0, u"Vanlig dag"_s});
    TGreenForm::showNote(*dm);
    TGreenForm* note = TGreenForm::instance();
    ASSERT_TRUE(note);
    auto* date = note->findChild<QLineEdit*>(u"dbDato"_s);
    const auto backgroundOf = [date] {
        const QImage picture = date->grab().toImage();
        // Samples near the right edge at mid height, where a short left-aligned date leaves the
        // background bare.
        return picture.pixelColor(picture.width() - 4, picture.height() / 2);
    };
    const QColor plainBackground(176, 255, 176);
    // Each job in turn, back to a plain day last, so a mark left from the job before shows.
    const struct
    {
        table::Bookmark record;
        QString name;
    } cases[] = {
        {national, u"Grunnlovsdagen"_s}, {plain, QString()}, {dayOff, u"Fridag"_s}, {plain, QString()}};
    for (const auto& c : cases) {
        note->setJob(rules::readJob(*dm, c.record));
        SCOPED_TRACE(date->text().toStdString());
        EXPECT_EQ(date->toolTip(), c.name);
        EXPECT_EQ(backgroundOf(), c.name.isEmpty() ? plainBackground : tasks::holidayBackground());
    }
    note->setJob(rules::readJob(*dm, national));
    screenshot(*note, u"huskelapp-helligdag"_s);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, GreenFormTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
