/*
 * Checks the arithmetic that spreads an amount over eight departments and tallies one account's
 * postings. Percentages go through percentagesToAmounts and the results through distributionTotal,
 * so the two are tested apart and chained. The tally tests feed postings to an AccountTally one by
 * one and then read its balance and department shares, which accumulate over the calls.
 */
#include "data/rules/accountsdistribution.h"
#include "data/rules/accountsums.h"

#include <gtest/gtest.h>

using namespace tav::rules;

namespace {

struct DistributionCase
{
    const char* name;
    Distribution percentages;
    double total;
    Distribution amounts;
};

class PercentDistribution : public ::testing::TestWithParam<DistributionCase>
{
};

TEST_P(PercentDistribution, SharesBecomeAmountsOfTheTotal)
{
    const DistributionCase& c = GetParam();
    const Distribution amounts = percentagesToAmounts(c.percentages, c.total);
    // The tolerance absorbs floating-point rounding in the percentage arithmetic; department
    // numbers in failure messages start at 1.
    for (size_t i = 0; i < amounts.size(); ++i)
        EXPECT_NEAR(amounts[i], c.amounts[i], 1e-9) << c.name << " department " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentDistribution,
    ::testing::Values(
        DistributionCase{
            "three departments", {50, 30, 20, 0, 0, 0, 0, 0}, 2000, {1000, 600, 400, 0, 0, 0, 0, 0}},
        DistributionCase{
            "all eight", {10, 10, 10, 10, 10, 10, 20, 20}, 500, {50, 50, 50, 50, 50, 50, 100, 100}},
        // Shares need not add up to 100: each is taken as it stands, nothing is scaled.
        DistributionCase{"short of 100", {40, 40, 0, 0, 0, 0, 0, 0}, 1000, {400, 400, 0, 0, 0, 0, 0, 0}},
        DistributionCase{"over 100", {80, 0, 0, 0, 0, 0, 0, 70}, 1000, {800, 0, 0, 0, 0, 0, 0, 700}},
        DistributionCase{"zero total", {50, 50, 0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        DistributionCase{
            "negative total", {25, 75, 0, 0, 0, 0, 0, 0}, -400, {-100, -300, 0, 0, 0, 0, 0, 0}}));

TEST(DistributionTotal, AddsAllEightDepartments)
{
    EXPECT_DOUBLE_EQ(distributionTotal({1000, 600, 400, 0, 0, 0, 0, 0}), 2000);
    EXPECT_DOUBLE_EQ(distributionTotal({1, 2, 3, 4, 5, 6, 7, 8}), 36);
    // An empty initializer leaves every department at zero.
    EXPECT_DOUBLE_EQ(distributionTotal({}), 0);
    // These shares add up to 100, so the amounts 1000, 600 and 400 give back the whole total.
    EXPECT_DOUBLE_EQ(distributionTotal(percentagesToAmounts({50, 30, 20, 0, 0, 0, 0, 0}, 2000)), 2000);
}

TEST(AccountTally, InAddsOutSubtractsAndBothSidesCancel)
{
    const Distribution shares{100, 200, 0, 0, 0, 0, 0, 700};
    AccountTally plain(1920, false);
    plain.add(1920, 1210, 1000, 25, shares);
    plain.add(1210, 1920, 400, 25, {40, 0, 0, 0, 0, 0, 0, 360});
    plain.add(1920, 1920, 5000, 25, shares); // same account on both sides leaves nothing
    plain.add(3010, 1210, 9999, 25, shares); // another account's posting
    // 1000 in less 400 out; the 25 percent VAT is left out because the flag is false.
    EXPECT_DOUBLE_EQ(plain.balance(), 600);
    EXPECT_DOUBLE_EQ(plain.distribution()[0], 60);
    EXPECT_DOUBLE_EQ(plain.distribution()[1], 200);
    // Department eight: 700 in less 360 out.
    EXPECT_DOUBLE_EQ(plain.distribution()[7], 340);

    // A current account counts VAT on its balance only; its department balances stay without VAT.
    AccountTally current(1920, true);
    current.add(1210, 1920, 400, 25, {40, 0, 0, 0, 0, 0, 0, 360});
    // 400 plus 25 percent VAT is 500, negative because the account is on the out side.
    EXPECT_DOUBLE_EQ(current.balance(), -500);
    EXPECT_DOUBLE_EQ(current.distribution()[0], -40);
    EXPECT_DOUBLE_EQ(current.distribution()[7], -360);

    // Account numbers are compared exactly.
    AccountTally exact(1920, false);
    // Half a number above and a tiny fraction below 1920: neither rounding nor a tolerance may
    // make them match.
    exact.add(1920.5, 0, 100, 0, shares);
    exact.add(1919.9999999, 0, 100, 0, shares);
    EXPECT_DOUBLE_EQ(exact.balance(), 0);
}

} // namespace
