#include "data/rules/jobschedule.h"

#include <gtest/gtest.h>

#include <ctime>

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

// The clocks of a zone with summer time, whatever the machine's own zone.
class OsloClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_oldZone = qgetenv("TZ");
        qputenv("TZ", "Europe/Oslo");
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_hadZone = false;
    QByteArray m_oldZone;
};

TEST_F(OsloClock, NextJobKeepsItsClockTimeAcrossAClockChange)
{
    ASSERT_EQ(QDateTime(QDate(2010, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200) << "no summer time in Oslo";
    // Norway moved its clocks forward on 28.03.2010 and back on 31.10.2010.
    struct Case
    {
        QDateTime done;
        double interval;
        QDateTime due;
    };
    const Case cases[] = {
        {day(2010, 3, 24, 8), 7, day(2010, 3, 31, 8)},      // whole days into summer time
        {day(2010, 10, 27, 8), 7, day(2010, 11, 3, 8)},     // whole days out of it
        {day(2010, 3, 27, 20), 0.5, day(2010, 3, 29, 8)},   // the half day spans the night of the change
        {day(2010, 10, 30, 20), 0.5, day(2010, 11, 1, 8)},  // and the night it ends
        {day(2010, 3, 26, 14), 3.25, day(2010, 3, 29, 20)}, // days and a fraction over the change
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextJobDate(c.done, c.interval), c.due)
            << c.done.toString(Qt::ISODate).toStdString() << " + " << c.interval;
}

TEST(AddDayCount, MissingDateStartsAtDayZero)
{
    EXPECT_EQ(addDayCount(QDateTime(), 2), day(1900, 1, 1));
}

} // namespace
