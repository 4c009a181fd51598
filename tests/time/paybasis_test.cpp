/*
 * Checks the monthly pay figures that rules::computePayBasis draws from the hours and trip tables,
 * and the wage costs WageCosts adds up from them. demoMonth() logs one month for Ola together with
 * records that must not count, and expectDemoFigures() holds the sums that follow from it, so the
 * two have to be changed together. Settings are read when PaySettings::fromSettings() is called,
 * so a test writes them before that.
 */
#include "payfixture.h"

using namespace tav;
using namespace tav::test;
using rules::PayBasis;

namespace {

// A month of a demo employee's hours, absence and trips, with the figures worked out by hand.
class PayBasisTest : public PayDataTest
{
protected:
    void SetUp() override
    {
        PayDataTest::SetUp();
        if (IsSkipped())
            return;
        employee(u"OLA"_s, u"Ola Nordmann"_s, u"10"_s, 200);
        employee(u"KARI"_s, u"Kari Fast"_s, u"11"_s, 200, true, 30000);
        // JA makes the supplement below a percentage of the hourly wage, NEI an amount per hour:
        // 20 gives Ola 0.20 x 200 = 40 kr per away hour under JA, but would give 20 kr under NEI.
        settings().writeString(u"Arbeid_BorteProsent"_s, u"JA"_s);
        settings().writeInt(u"Arbeid_Bortetillegg"_s, 20);
        // The space and the decimal comma are part of the test: the text has to be read as 1234.5,
        // which gives 2469 for two away days.
        settings().writeString(u"Arbeid_Diettpenger"_s, u"1 234,50"_s);
        settings().writeFloat(u"Arbeid_KmSumBil"_s, 4.0);
        settings().writeFloat(u"Arbeid_KmSumHenger"_s, 1.0);
        settings().writeFloat(u"Arbeid_KmSumPassasjer"_s, 0.5);
    }

    // The department is 16 for each absence, so it is the type that decides the column: 20 lands
    // in the second, 17 in the ninth, 19 and 23 in none.
    void absence(const QDateTime& date, int kind, double normal)
    {
        hours(date, {.department = 16, .normal = normal, .type = kind});
    }

    void demoMonth()
    {
        hours(day(2011, 3, 1), {.department = 0, .normal = 7.5, .half = 0.5, .away = true});
        hours(day(2011, 3, 2), {.department = 2, .normal = 7.5, .full = 1, .away = true});
        // Stored after 2 March, still the away day of 1 March, counted in its first record's column.
        hours(day(2011, 3, 1), {.department = 2, .normal = 2, .away = true});
        absence(day(2011, 3, 3), 20, 7.5);                      // "Barns sykdom": second department's row
        absence(day(2011, 3, 4), 17, 7.5);                      // sick pay
        absence(day(2011, 3, 7), 19, 7.5);                      // left out
        absence(day(2011, 3, 8), 23, 7.5);                      // belongs, adds nothing
        hours(day(2011, 3, 9), {.department = 9, .normal = 1}); // no column: the total only
        hours(day(2011, 2, 28), {.normal = 5});                 // other month
        hours(day(2010, 3, 10), {.normal = 5});                 // other year
        hours(day(2011, 3, 10), {.normal = 5, .initials = u"KARI"_s});

        // Trailer and equipment each add the distance, so these 100 km become 200 in the trailer
        // row.
        trip(day(2011, 3, 5), {.total = 100, .trailer = true, .equipment = true});
        trip(day(2011, 3, 6), {.department = 3, .total = 50, .passengers = 2});
        trip(day(2011, 3, 7), {.department = 16, .total = 30}); // absence code from the memory: total only
        trip(day(2011, 3, 8), {.total = 40});                   // kilometres typed without readings stay
        // No total is given: the readings make it 12400 - 12345 = 55, and 100 + 40 + 55 is the 195
        // of the first column.
        trip(day(2011, 3, 9), {.start = 12345, .end = 12400});
        trip(day(2011, 4, 1), {.total = 1000});
    }

    PayBasis basisOf(const QString& initials)
    {
        return rules::computePayBasis(dm->TidTable, dm->KmTable, employeeOf(initials), 2011, 3,
                                      rules::PaySettings::fromSettings());
    }

    static void expectDemoFigures(const PayBasis& b)
    {
        // A row is nine columns and a total. The 33 is 7.5 + 7.5 + 9.5 + 7.5 plus the 1 hour of
        // department 9, which has no column.
        EXPECT_EQ(b.hours[rules::NormalRow], (rules::PayRow{7.5, 7.5, 9.5, 0, 0, 0, 0, 0, 7.5, 33}));
        EXPECT_EQ(b.hours[rules::Half], (rules::PayRow{0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0.5}));
        EXPECT_EQ(b.hours[rules::Full], (rules::PayRow{0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
        // Overtime counts as away time too: 7.5 + 0.5 = 8 in the first column, 7.5 + 1 + 2 = 10.5
        // in the third.
        EXPECT_EQ(b.hours[rules::AwayHours], (rules::PayRow{8, 0, 10.5, 0, 0, 0, 0, 0, 0, 18.5}));
        EXPECT_EQ(b.hours[rules::AwayDays], (rules::PayRow{1, 0, 1, 0, 0, 0, 0, 0, 0, 2}));
        EXPECT_EQ(b.hoursOutside, 1);

        EXPECT_EQ(b.km[rules::CarKm], (rules::PayRow{195, 0, 0, 50, 0, 0, 0, 0, 0, 275}));
        EXPECT_EQ(b.km[rules::TrailerKm], (rules::PayRow{200, 0, 0, 0, 0, 0, 0, 0, 0, 200}));
        EXPECT_EQ(b.km[rules::PassengerKm], (rules::PayRow{0, 0, 0, 100, 0, 0, 0, 0, 0, 100}));
        EXPECT_EQ(b.tripsOutside, 1);

        // 200 kr/h x 33 h; 0.5 h x 1.5; 1 h x 2; 20 % of 200 x 18.5 away hours; 2 days x 1234.50;
        // 275 km x 4 + 200 km x 1 + 100 km x 0.5.
        EXPECT_EQ(b.results, (std::array<double, 7>{6600, 150, 400, 740, 7890, 2469, 1350}));
    }
};

TEST_P(PayBasisTest, MonthOfHoursAbsenceAndTripsBecomesPayFigures)
{
    demoMonth();
    expectDemoFigures(basisOf(u"OLA"_s));
}

TEST_P(PayBasisTest, FiltersOtherWindowsLeftOnTheSharedTablesCountForNothing)
{
    demoMonth();
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"INITIALER='KARI'"_s));
    ASSERT_TRUE(tableops::filterTable(dm->KmTable, u"AVLEST=TRUE"_s));
    dm->TidTable.first();
    const int row = dm->TidTable.currentRow();
    expectDemoFigures(basisOf(u"OLA"_s));
    EXPECT_EQ(dm->TidTable.filter(), u"INITIALER='KARI'"_s);
    EXPECT_EQ(dm->TidTable.currentRow(), row); // the shared cursor did not move
    EXPECT_EQ(dm->KmTable.recordCount(), 0);
}

TEST_P(PayBasisTest, FixedSalaryReplacesNormalPayOnly)
{
    hours(day(2011, 3, 10), {.normal = 7.5, .half = 2, .away = true, .initials = u"KARI"_s});
    settings().writeString(u"Arbeid_BorteProsent"_s, u"NEI"_s);
    const PayBasis b = basisOf(u"KARI"_s);
    EXPECT_DOUBLE_EQ(b.results[rules::NormalPay], 30000);
    EXPECT_DOUBLE_EQ(b.results[rules::HalfPay], 600);
    EXPECT_DOUBLE_EQ(b.results[rules::AwaySupplement], 20 * 9.5); // kr per hour
    EXPECT_DOUBLE_EQ(b.results[rules::BeforeTax], 30000 + 600 + 190);
}

TEST_P(PayBasisTest, WageCostsAddHolidayPayAndEmployersTax)
{
    demoMonth();
    hours(day(2011, 3, 11), {.half = 2, .initials = u"KARI"_s});
    rules::WageCosts costs;
    costs.add(basisOf(u"OLA"_s));
    costs.add(basisOf(u"KARI"_s));
    costs.finish(rules::PaySettings::fromSettings());
    const double pay = 7890 + 30000 + 600;
    EXPECT_DOUBLE_EQ(costs.sums[rules::BeforeTax], pay);
    EXPECT_NEAR(costs.holidayPay, pay * 0.102, 1e-6);
    // The tax is taken of pay with holiday pay included: 38490 x 1.102 = 42415.98, and 10.6 % of
    // that is 4496.09. Daily allowance and kilometre money enter the total untaxed.
    EXPECT_NEAR(costs.employerTax, pay * 1.102 * 0.106, 1e-6);
    EXPECT_NEAR(costs.total, pay * 1.102 * 1.106 + 2469 + 1350, 1e-6);

    settings().writeString(u"Arbeid_Feriepenger"_s, u"12"_s);
    settings().writeString(u"Arbeid_Arbeidsgiveravgift"_s, u"0"_s);
    // finish() is run again on the same sums and must replace the earlier figures: 12 % of 38490
    // is 4618.80. A rate of 0 counts as a rate, not as a missing setting.
    costs.finish(rules::PaySettings::fromSettings());
    EXPECT_NEAR(costs.holidayPay, pay * 0.12, 1e-6);
    EXPECT_DOUBLE_EQ(costs.employerTax, 0);
}

TAV_RULES_BACKENDS(PayBasisTest);

} // namespace
