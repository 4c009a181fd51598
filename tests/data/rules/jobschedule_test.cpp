#include "data/rules/jobschedule.h"

#include <gtest/gtest.h>

using namespace tav::rules;

namespace {

QDateTime day(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute));
}

TEST(NextJobDate, WeekendRule)
{
    struct Case
    {
        QDateTime done;
        double interval;
        QDateTime due;
    };
    const Case cases[] = {
        {day(2010, 5, 5), 14, day(2010, 5, 19)},     // Wednesday stays Wednesday
        {day(2010, 5, 5), 3, day(2010, 5, 7)},       // Saturday back to Friday
        {day(2010, 5, 5), 4, day(2010, 5, 10)},      // Sunday on to Monday
        {day(2010, 5, 7), 1, day(2010, 5, 7)},       // Friday + 1 is Saturday: the same Friday
        {day(2010, 5, 8), 0, day(2010, 5, 7)},       // interval 0 on a Saturday
        {day(2010, 5, 9), 0, day(2010, 5, 10)},      // interval 0 on a Sunday
        {day(2010, 5, 5), 0.5, day(2010, 5, 5, 12)}, // a fraction carries a time of day
        {day(2010, 5, 7, 18), 1.25,
         day(2010, 5, 10, 0)}, // Friday evening + 1.25: Sunday midnight, on to Monday
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextJobDate(c.done, c.interval), c.due)
            << c.done.toString(Qt::ISODate).toStdString() << " + " << c.interval;
}

TEST(NextJobDate, AcrossClockChangeKeepsTimeOfDay)
{
    // Norway moved its clocks on 28.03.2010; a whole-day interval must not shift the hour.
    const QDateTime done(QDate(2010, 3, 24), QTime(8, 0));
    EXPECT_EQ(nextJobDate(done, 7).time(), QTime(8, 0));
}

TEST(AddDayCount, MissingDateStartsAtDayZero)
{
    EXPECT_EQ(addDayCount(QDateTime(), 2), day(1900, 1, 1));
}

} // namespace
