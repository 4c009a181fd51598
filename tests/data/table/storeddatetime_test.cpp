/*
 * Checks the text form in which moments are stored, by comparing it with Qt's own formatter and by
 * reading it back through SqlBuilder.
 */
#include "data/table/sqlbuilder.h"
#include "data/table/storeddatetime.h"

#include <gtest/gtest.h>

using namespace tav::table;

namespace {

// The hand-written stored form must be exactly Qt's, and read back to the same moment.
TEST(StoredDateTime, WritesWhatQtsFormatterWritesAndReadsBack)
{
    const QDateTime moments[] = {
        QDateTime(QDate(1, 1, 1), QTime(0, 0)),
        QDateTime(QDate(999, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
        QDateTime(QDate(2024, 2, 29), QTime(12, 5, 7, 42)),
        QDateTime(QDate(2026, 3, 29), QTime(2, 30)), // an hour Oslo's clocks skip
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2020, 6, 1), QTime(8, 0), Qt::UTC),
    };
    for (const QDateTime& moment : moments) {
        const QString text = storedDateTimeText(moment);
        EXPECT_EQ(text, moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) << text.toStdString();
        // The text carries no time zone, so the UTC moment comes back with the same date and clock
        // time but as local time. The expected value is therefore rebuilt from date and time
        // alone.
        EXPECT_EQ(SqlBuilder::dateTimeFromStored(text).toDateTime(), QDateTime(moment.date(), moment.time()))
            << text.toStdString();
    }
}

// Years outside 1 to 9999 must still match Qt's text, here 10000 and -5.
TEST(StoredDateTime, YearsBeyondFourDigitsAndInvalidMoments)
{
    for (const QDateTime& moment :
         {QDateTime(QDate(10000, 1, 2), QTime(3, 4)), QDateTime(QDate(-5, 6, 7), QTime(8, 9))})
        EXPECT_EQ(storedDateTimeText(moment), moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    EXPECT_TRUE(storedDateTimeText(QDateTime()).isEmpty());
    // 30 February does not exist, so the QDateTime is invalid and gives an empty text.
    EXPECT_TRUE(storedDateTimeText(QDateTime(QDate(2020, 2, 30), QTime(0, 0))).isEmpty());
}

} // namespace
