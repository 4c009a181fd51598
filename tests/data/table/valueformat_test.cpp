/*
 * Checks how numbers, money and dates are written as Norwegian text, and how a date and time turns
 * into a day number and back. Each test gives values straight to the formatting functions, with no
 * table or session.
 */
#include "data/table/valueformat.h"

#include <gtest/gtest.h>

using namespace tav::table;

namespace {

// Norwegian groups digits with a no-break space, written "_" here.
QString grouped(const char* text)
{
    return QString::fromUtf8(text).replace(u'_', QChar(0x00a0));
}

TEST(ValueFormat, NumbersThroughDisplayFormats)
{
    struct Case
    {
        const char* format;
        double value;
        QString text;
    };
    // A 0 in the format keeps its digit and a # drops it when not needed, so 12.5 is "12,5" under
    // ####.##. A value rounding to zero loses its minus sign, and % is only appended: 25 gives
    // "25%".
    const Case cases[] = {
        {"0.00", 1234.5, QStringLiteral("1234,50")},
        {"0.00", -0.004, QStringLiteral("0,00")},
        {"0.00", -2.5, QStringLiteral("-2,50")},
        {"0.000", 1.0, QStringLiteral("1,000")},
        {"####.##", 12.5, QStringLiteral("12,5")},
        {"####.##", 0, QStringLiteral("0")},
        {"##.#%", 25, QStringLiteral("25%")},
        {"##.#%", 12.25, QStringLiteral("12,3%")},
        {"#,##0.00", 1234567.891, grouped("1_234_567,89")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(QString::fromLatin1(c.format), c.value), c.text) << c.format << " " << c.value;
}

TEST(ValueFormat, GeneralNumbersAndMoney)
{
    EXPECT_EQ(generalNumber(12), QStringLiteral("12"));
    EXPECT_EQ(generalNumber(7.5), QStringLiteral("7,5"));
    EXPECT_EQ(generalNumber(-0.0), QStringLiteral("0"));
    // The sum is slightly more than 0.3 as a double; the text must not show the surplus digits.
    EXPECT_EQ(generalNumber(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(moneyText(1234.5), grouped("kr 1_234,50"));
    EXPECT_EQ(moneyText(-12), QStringLiteral("kr -12,00"));
    EXPECT_EQ(moneyText(0.004), QStringLiteral("kr 0,00"));
}

TEST(ValueFormat, DatesAndDayNumbers)
{
    const QDateTime d(QDate(2011, 3, 5), QTime(7, 30));
    EXPECT_EQ(formatDateTime(QString(), QDateTime(QDate(2011, 3, 5), QTime(0, 0))),
              QStringLiteral("05.03.2011"));
    EXPECT_EQ(formatDateTime(QString(), d), QStringLiteral("05.03.2011 07:30:00"));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd.mm.yyyy"), d), QStringLiteral("05.03.2011"));
    // After hours mm means minutes, while in dd.mm.yyyy it means the month.
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), d), QStringLiteral("07:30"));
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:nn"), d), QStringLiteral("07:30"));
    EXPECT_DOUBLE_EQ(toDayNumber(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2, and noon adds a half.
    EXPECT_DOUBLE_EQ(toDayNumber(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(fromDayNumber(toDayNumber(d)), d);
    // The fraction 0.3125 of 24 hours is 7.5 hours, 07:30.
    EXPECT_EQ(fromDayNumber(40607.3125), d);
}

} // namespace
