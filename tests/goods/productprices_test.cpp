/*
 * Checks the price arithmetic behind a product: a purchase price less discount plus direct cost
 * gives the cost price, and the markup on that gives the sale price. The same chain is also
 * entered from the purchase unit, such as a box, and run backwards from a typed price that
 * includes VAT. Each price test fills a ProductPrices, lets one calculation change it in place and
 * compares the fields afterwards. Results that pass through a factor such as 0.1 are compared
 * within 1e-9, the others as equal doubles.
 */
#include "data/rules/productprices.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {
namespace {

// Two roundings in sequence: first to two decimals, then to whole kroner with halves going to the
// even number. 115.4999999 becomes 115.50 and then 116, while 115.494 becomes 115.49 and then 115.
// A single rounding to kroner would give 115 for both. Negative amounts mirror the positive ones.
TEST(OreRounding, RoundsToOreFirstThenHalvesToTheEvenKrone)
{
    const struct
    {
        double in;
        double out;
    } cases[] = {
        {114.5, 114}, {115.5, 116}, {115.4999999, 116}, {115.494, 115}, {114.51, 115},        {113.49, 113},
        {0.5, 0},     {1.5, 2},     {-114.5, -114},     {-115.5, -116}, {-115.4999999, -116}, {100, 100},
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundToKroner(c.in), c.out) << c.in;
}

// The discount is a percentage of the purchase price and the direct cost is added after it: 100
// less 10 % plus 5 is 95. The markup of 20 then gives 95 * 1.2 = 114 as a percentage, or 95 + 20 =
// 115 as an amount.
ProductPrices own(double innpris, double rabatt, double direktekost, double paaslag, bool percent,
                  bool round = false)
{
    ProductPrices p;
    p.innpris = innpris;
    p.rabatt = rabatt;
    p.direktekost = direktekost;
    p.paaslag = paaslag;
    p.percentMarkup = percent;
    p.roundKroner = round;
    return p;
}

TEST(PriceChain, OwnUnitCostAndSalePrice)
{
    const struct
    {
        const char* name;
        ProductPrices in;
        double kostpris;
        double utpris;
    } cases[] = {
        {"percent markup", own(100, 10, 5, 20, true), 95, 114},
        {"amount markup", own(100, 10, 5, 20, false), 95, 115},
        {"amount markup rounded half down to even", own(100, 0, 0, 14.5, false, true), 100, 114},
        {"amount markup rounded half up to even", own(100, 0, 0, 15.5, false, true), 100, 116},
        {"computed just under a half", own(115.4999999, 0, 0, 0, false, true), 115.4999999, 116},
        {"percent markup rounded", own(95, 0, 0, 20, true, true), 95, 114},
        {"no rounding keeps øre", own(100, 0, 0, 14.5, false), 100, 114.5},
        {"zero cost with percent markup", own(0, 0, 0, 40, true), 0, 0},
        {"zero cost with amount markup", own(0, 0, 0, 40, false), 0, 40},
        {"full discount leaves direct cost", own(80, 100, 7, 3, false), 7, 10},
    };
    for (const auto& c : cases) {
        // Works on a copy, because the calculation writes its results into the object and the case
        // table is const.
        ProductPrices p = c.in;
        computeSalePrice(p);
        // The cost price is never rounded: 115.4999999 stays as it is while the sale price made
        // from it becomes 116.
        EXPECT_DOUBLE_EQ(p.kostpris, c.kostpris) << c.name;
        EXPECT_DOUBLE_EQ(p.utpris, c.utpris) << c.name;
    }
}

// variabel is the share of a purchase unit that one own unit makes up, so 0.1 means ten pieces to
// the box.
ProductPrices box(double variabel, double markup, bool percent)
{
    ProductPrices p;
    p.variabel = variabel;
    p.leverInnpris = 500;
    p.leverPaaslag = markup;
    p.leverPaalager = 3;
    p.percentMarkup = percent;
    p.innpris = 77; // stale own-unit values that the conversion replaces
    p.paaLager = 1;
    return p;
}

// Prices are multiplied by the factor and stock is divided by it: 500 * 0.1 = 50 a piece, and 3
// boxes / 0.1 = 30 pieces. An amount markup shrinks with the price, 40 to 4, but a percentage
// stays 40.
TEST(PriceChain, PurchaseUnitDrivesTheOwnUnit)
{
    const struct
    {
        const char* name;
        ProductPrices in;
        double leverKostpris, leverUtpris, innpris, kostpris, utpris, paaLager, paaslag;
    } cases[] = {
        {"box of ten, percent markup", box(0.1, 40, true), 500, 700, 50, 50, 70, 30, 40},
        {"box of ten, amount markup", box(0.1, 40, false), 500, 540, 50, 50, 54, 30, 4},
    };
    for (const auto& c : cases) {
        ProductPrices p = c.in;
        computePurchaseUnit(p);
        EXPECT_DOUBLE_EQ(p.leverKostpris, c.leverKostpris) << c.name;
        EXPECT_DOUBLE_EQ(p.leverUtpris, c.leverUtpris) << c.name;
        EXPECT_DOUBLE_EQ(p.innpris, c.innpris) << c.name;
        EXPECT_DOUBLE_EQ(p.kostpris, c.kostpris) << c.name;
        EXPECT_NEAR(p.utpris, c.utpris, 1e-9) << c.name;
        EXPECT_NEAR(p.paaLager, c.paaLager, 1e-9) << c.name;
        EXPECT_NEAR(p.paaslag, c.paaslag, 1e-9) << c.name;
    }
}

TEST(PriceChain, ConversionFactorOneOrZeroIsTheOwnUnitAlone)
{
    for (double variabel : {1.0, 0.0, -2.0}) {
        ProductPrices p = box(variabel, 40, true);
        // With a factor of 1, 0 or less nothing is converted, so these own values must survive:
        // 100 plus 20 % is 120. A conversion would have replaced the 100 with a price taken from
        // the 500.
        p.innpris = 100;
        p.paaslag = 20;
        computePurchaseUnit(p);
        EXPECT_DOUBLE_EQ(p.kostpris, 100) << variabel;
        EXPECT_DOUBLE_EQ(p.utpris, 120) << variabel;
        EXPECT_DOUBLE_EQ(p.leverKostpris, 0) << variabel; // the purchase unit is left alone
        EXPECT_DOUBLE_EQ(p.paaLager, 1) << variabel;
    }
}

TEST(PriceChain, PurchaseUnitRoundsTheOwnSalePrice)
{
    ProductPrices p = box(0.1, 45, false); // 545 a box, 54.50 a piece
    p.roundKroner = true;
    computePurchaseUnit(p);
    EXPECT_DOUBLE_EQ(p.utpris, 54);
}

// The VAT is taken off first, 125 / 1.25 = 100 or 112 / 1.12 = 100, and the markup is what remains
// above the cost of 80: an amount of 20, or 25 %.
TEST(PriceChain, SalePriceWorkedBackFromAPriceWithVat)
{
    const struct
    {
        const char* name;
        int vatType;
        bool percent;
        QString typed;
        VatPriceResult result;
        double utpris;
        double paaslag;
    } cases[] = {
        {"standard rate, amount markup", 0, false, u"125"_s, VatPriceResult::Done, 100, 20},
        {"standard rate, percent markup", 0, true, u"125"_s, VatPriceResult::Done, 100, 25},
        {"reduced rate", 1, false, u"112"_s, VatPriceResult::Done, 100, 20},
        {"exempt: taken as it is", 2, false, u"125"_s, VatPriceResult::Done, 125, 45},
        {"typed with comma and spaces", 0, false, u"1 250,00"_s, VatPriceResult::Done, 1000, 920},
        {"not a number", 0, false, u"mye"_s, VatPriceResult::NotANumber, 0, 7},
        {"empty", 0, false, u"  "_s, VatPriceResult::Empty, 0, 7},
    };
    for (const auto& c : cases) {
        ProductPrices p;
        p.innpris = 80;
        p.kostpris = 80;
        p.paaslag = 7;
        p.percentMarkup = c.percent;
        const VatPriceResult result = computeFromPriceWithVat(p, c.typed, c.vatType, u"25"_s, u"12"_s);
        EXPECT_EQ(result, c.result) << c.name;
        if (result == VatPriceResult::Done) {
            EXPECT_NEAR(p.utpris, c.utpris, 1e-9) << c.name;
            EXPECT_DOUBLE_EQ(p.kostpris, 80) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(p.utpris, 0) << c.name; // unchanged
        }
        // After a refusal the markup is still the 7 set above, as nothing is written unless the
        // result is Done.
        EXPECT_NEAR(p.paaslag, c.paaslag, 1e-9) << c.name;
    }
}

// Both rates must be present even for the exempt type 2, which uses neither, and this is tested
// before the cost. Zero cost is refused with a percent markup because the markup would be a
// division by zero.
TEST(PriceChain, PriceWithVatRefusesMissingRatesAndAPercentOnZeroCost)
{
    ProductPrices p;
    p.percentMarkup = true;
    EXPECT_EQ(computeFromPriceWithVat(p, u"125"_s, 2, u""_s, u"12"_s), VatPriceResult::MissingRates);
    EXPECT_EQ(computeFromPriceWithVat(p, u"125"_s, 0, u"25"_s, u""_s), VatPriceResult::MissingRates);
    EXPECT_EQ(computeFromPriceWithVat(p, u"125"_s, 0, u"25"_s, u"12"_s), VatPriceResult::ZeroCost);
    EXPECT_DOUBLE_EQ(p.utpris, 0);
    EXPECT_DOUBLE_EQ(p.paaslag, 0);
    EXPECT_TRUE(std::isfinite(p.paaslag));
}

TEST(PriceChain, PriceWithVatUsesTheCostTheChainComputes)
{
    // A stale stored cost price must not give a markup that misses the typed price.
    ProductPrices p;
    // The cost is worked out again from 80, so the markup becomes 100 - 80 = 20. Measured from the
    // stored 50 it would be 50, and the chain would then end at 130.
    p.innpris = 80;
    p.kostpris = 50;
    EXPECT_EQ(computeFromPriceWithVat(p, u"125"_s, 0, u"25"_s, u"12"_s), VatPriceResult::Done);
    EXPECT_DOUBLE_EQ(p.kostpris, 80);
    EXPECT_DOUBLE_EQ(p.utpris, 100);
}

} // namespace
} // namespace tav::rules
