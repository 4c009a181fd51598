/*
 * Checks the calculations behind trade documents without opening a database: line totals, due
 * dates from payment terms, parsing of typed amounts and the test for a company condition in a
 * filter. Line totals and due dates run from value tables, the other two from lists inside their
 * tests. Most inputs are passed straight to the function, but empty payment terms fall back on the
 * FakturaDager setting. That setting is shared by the whole process, so the test that writes it
 * resets the settings before and after.
 */
#include "core/settings.h"
#include "data/rules/goodsrules.h"
#include "data/rules/numberparser.h"
#include "data/rules/tradelines.h"
#include "data/rules/tradeterms.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace tav;
using namespace tav::rules;

namespace {

// The discount is in percent, and price and cost are per unit. The last three figures are expected
// totals for the whole line.
struct LineCase
{
    LineKind kind;
    double price, quantity, discount, cost;
    double totalCost, totalPrice, profit;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << (c.kind == LineKind::Sale ? "sale " : "purchase ") << c.price << " x " << c.quantity << " -"
        << c.discount << "% cost " << c.cost;
}

class LineArithmetic : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LineArithmetic, DiscountLowersThePriceOnSalesAndTheCostOnPurchases)
{
    const LineCase& c = GetParam();
    const LineTotals t = lineTotals(c.kind, c.price, c.quantity, c.discount, c.cost);
    EXPECT_NEAR(t.totalCost, c.totalCost, 1e-9);
    EXPECT_NEAR(t.totalPrice, c.totalPrice, 1e-9);
    EXPECT_NEAR(t.profit, c.profit, 1e-9);
}

// For 3 units at 200 with 10 % off and cost 120, a sale gives 200 x 3 x 0.9 = 540 against 360, a
// profit of 180. A purchase takes the discount from the cost instead, 120 x 3 x 0.9 = 324 against
// 600, leaving 276. A negative discount works as a surcharge: 8 x 4 x 1.05 = 33.6.
INSTANTIATE_TEST_SUITE_P(Cases, LineArithmetic,
                         ::testing::Values(LineCase{LineKind::Sale, 200, 3, 10, 120, 360, 540, 180},
                                           LineCase{LineKind::Purchase, 200, 3, 10, 120, 324, 600, 276},
                                           LineCase{LineKind::Sale, 99.5, 0, 25, 40, 0, 0, 0},
                                           LineCase{LineKind::Sale, 100, 2, 100, 30, 60, 0, -60},
                                           LineCase{LineKind::Purchase, 100, 2, 100, 30, 0, 200, 200},
                                           LineCase{LineKind::Sale, 50, -2, 0, 20, -40, -100,
                                                    -60}, // a credited line
                                           LineCase{LineKind::Purchase, 10, 4, -5, 8, 33.6, 40, 6.4}));

// The terms are char16_t so that the å in Omgående reaches QString unharmed whatever the narrow
// character set is.
struct TermsCase
{
    const char16_t* terms;
    QDateTime now;
    QDateTime due;
};

class DueDate : public ::testing::TestWithParam<TermsCase>
{
};

TEST_P(DueDate, KnownTermsGiveADateOthersThePresentMoment)
{
    const TermsCase& c = GetParam();
    const QString terms = QString::fromUtf16(c.terms);
    EXPECT_EQ(dueDate(terms, c.now), c.due) << terms.toStdString();
    // The second call must give the same date, so the function may not carry anything over from
    // the first.
    EXPECT_EQ(dueDate(terms, c.now), c.due) << "asked again";
}

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Known terms count calendar days and drop the time of day: 15 January 10:30 plus 30 days is 14
// February at midnight. 14 days from 20 February give 5 March in leap year 2024 but 6 March in
// 2025. Terms must match exactly; 45 dager, a capital D or a leading space returns the given
// moment with its time.
INSTANTIATE_TEST_SUITE_P(
    Cases, DueDate,
    ::testing::Values(TermsCase{u"30 dager", at(2025, 1, 15, 10, 30), at(2025, 2, 14)},
                      TermsCase{u"Omgående", at(2025, 1, 15, 10, 30), at(2025, 1, 16)},
                      TermsCase{u"7 dager", at(2025, 12, 28, 23, 59), at(2026, 1, 4)},
                      TermsCase{u"10 dager", at(2025, 3, 1), at(2025, 3, 11)},
                      TermsCase{u"14 dager", at(2024, 2, 20, 8), at(2024, 3, 5)},
                      TermsCase{u"14 dager", at(2025, 2, 20, 8), at(2025, 3, 6)},
                      TermsCase{u"60 dager", at(2025, 1, 1), at(2025, 3, 2)},
                      TermsCase{u"90 dager", at(2025, 1, 1), at(2025, 4, 1)},
                      TermsCase{u"45 dager", at(2025, 1, 15, 10, 30), at(2025, 1, 15, 10, 30)},
                      TermsCase{u"30 Dager", at(2025, 1, 15, 10, 30), at(2025, 1, 15, 10, 30)},
                      TermsCase{u" 30 dager", at(2025, 1, 15, 10, 30), at(2025, 1, 15, 10, 30)}));

TEST(DueDateTerms, EmptyTermsUseTheFirmsDefault)
{
    settings().reset();
    settings().writeString(u"FakturaDager"_s, u"14 dager"_s);
    EXPECT_EQ(dueDate(QString(), at(2025, 1, 15, 9)), at(2025, 1, 29));
    // With the default empty too, the given moment comes back, 09:00 included.
    settings().writeString(u"FakturaDager"_s, QString());
    EXPECT_EQ(dueDate(QString(), at(2025, 1, 15, 9)), at(2025, 1, 15, 9));
    settings().reset();
}

TEST(NumberParser, ReadsTypedAmountsForgivingly)
{
    // Spaces and stray letters drop out and the comma is the decimal sign. A capital E stays as an
    // exponent, so 2E3 is 2000, while a small e is dropped and 1e3 reads as 13. What still is no
    // number, such as 1,2,3 or --1, gives 0.
    const struct
    {
        const char16_t* text;
        double value;
    } cases[] = {{u"12,5", 12.5}, {u" 1 250,75 ", 1250.75},
                 {u"kr 40", 40},  {u"-3", -3},
                 {u"2E3", 2000},  {u"", 0},
                 {u"abc", 0},     {u"1,2,3", 0},
                 {u"+7", 7},      {u"5 stk", 5},
                 {u"1e3", 13},    {u"--1", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(parseNumber(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

// REGNR, UTSTYRNR and PROSJEKTNR all end in NR, so a plain substring search would be wrong; the
// field name has to stand alone, in either case, and be followed by an equals sign.
TEST(PictureOwner, OnlyAConditionOnTheCompanyFieldItselfNamesTheCompany)
{
    EXPECT_TRUE(filtersOnCompany(u"NR=12"_s));
    EXPECT_TRUE(filtersOnCompany(u"nr = 12"_s));
    EXPECT_TRUE(filtersOnCompany(u"PROSJEKTNR=3 AND NR=12"_s));
    EXPECT_TRUE(filtersOnCompany(u"(NR=12)"_s));
    EXPECT_FALSE(filtersOnCompany(u"PROSJEKTNR=3"_s));
    EXPECT_FALSE(filtersOnCompany(u"REGNR=4"_s));
    EXPECT_FALSE(filtersOnCompany(u"UTSTYRNR=4"_s));
    EXPECT_FALSE(filtersOnCompany(u"NR<>12"_s));
    EXPECT_FALSE(filtersOnCompany(QString()));
}

} // namespace
