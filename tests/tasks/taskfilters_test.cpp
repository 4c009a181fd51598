/*
 * Tests the filter text behind the task list's views, the rules for which job actions are offered,
 * and the time limit on the reminder check. The functions are called with plain values and their
 * results compared. Neither a window nor a database is needed.
 */
#include "tasks/reminderthrottle.h"
#include "tasks/taskfilters.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace tav::tasks;
using namespace Qt::StringLiterals;

namespace {

TEST(TaskFilters, EachViewForTheUserAndForEveryone)
{
    // A fixed date makes the bounds of Today predictable: from 05.03.2011 up to but not including
    // 06.03.2011.
    const QDate day(2011, 3, 5);
    const struct
    {
        TaskView view;
        bool everyone;
        QString initials;
        QString filter;
    } cases[] = {
        {TaskView::All, false, u"KL"_s, u"INITIALER='KL'"_s},
        {TaskView::All, true, u"KL"_s, QString()},
        {TaskView::Open, false, u"KL"_s, u"INITIALER='KL' AND UTFORT=FALSE"_s},
        {TaskView::Open, true, u"KL"_s, u"UTFORT=FALSE"_s},
        {TaskView::Done, false, u"KL"_s, u"INITIALER='KL' AND UTFORT=TRUE"_s},
        {TaskView::Done, true, u"KL"_s, u"UTFORT=TRUE"_s},
        // Today's jobs at any time of the day.
        {TaskView::Today, false, u"KL"_s, u"INITIALER='KL' AND DATO>='05.03.2011' AND DATO<'06.03.2011'"_s},
        {TaskView::Today, true, u"KL"_s, u"DATO>='05.03.2011' AND DATO<'06.03.2011'"_s},
        // A name is a value, whatever it holds.
        {TaskView::Open, false, u"O'NE"_s, u"INITIALER='O''NE' AND UTFORT=FALSE"_s},
        {TaskView::All, false, u"' OR"_s, u"INITIALER=''' OR'"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(taskFilter(c.view, c.everyone, c.initials, day), c.filter)
            << int(c.view) << " " << c.everyone << " " << c.initials.toStdString();
}

TEST(TaskFilters, ActionsFollowTheDoneFlagAndTheStandardJob)
{
    EXPECT_EQ(taskActions(true, 3), (TaskActions{false, false, false})) << "a done job offers nothing";
    // The second argument is the standard job's number, and 0 means none, so there is no next job
    // to make.
    EXPECT_EQ(taskActions(false, 0), (TaskActions{true, false, true}));
    EXPECT_EQ(taskActions(false, 2), (TaskActions{true, true, true}));
}

TEST(ReminderThrottle, RunsAtMostOnceAnInterval)
{
    ReminderThrottle pace(200);
    EXPECT_TRUE(pace.mayRun());
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(pace.mayRun());
    // Waits 50 ms longer than the 200 ms interval. The call that is then let through starts a new
    // interval, so the one after it is refused.
    QThread::msleep(250);
    EXPECT_TRUE(pace.mayRun());
    EXPECT_FALSE(pace.mayRun());
}

} // namespace
