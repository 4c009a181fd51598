/*
 * Pins the default accounts and VAT rate of each posting type, and how an amount is split over the
 * eight parts of a distribution.
 */
#include "bookkeeping/postingentry.h"

#include <gtest/gtest.h>

using namespace tav;

namespace {

TEST(PostingEntry, TypeDefaults)
{
    const struct
    {
        int type;
        double in, out;
    } cases[] = {{1, 1210, 3010}, {2, 6010, 2010}, {3, 2010, 2180},  {4, 4010, 2010},
                 {6, 2180, 1210}, {8, 1910, 2010}, {10, 3010, 1210}, {12, 6510, 2010}};
    for (const auto& c : cases) {
        const auto d = bookkeeping::typeDefaults(c.type);
        ASSERT_TRUE(d) << c.type;
        EXPECT_EQ(d->in, c.in) << c.type;
        EXPECT_EQ(d->out, c.out) << c.type;
        EXPECT_EQ(d->vat, 25) << c.type;
    }
    // The gaps between the known types and the numbers on either side give no defaults, so callers
    // must test the result before using it.
    for (int type : {0, 5, 7, 9, 11, 13})
        EXPECT_FALSE(bookkeeping::typeDefaults(type)) << type;
}

TEST(PostingEntry, DoubleClicksShareTheAmountAndThePartsAddUp)
{
    rules::Distribution d{};
    d = bookkeeping::toggleDistribution(d, 1, 900);
    EXPECT_EQ(d, (rules::Distribution{0, 900, 0, 0, 0, 0, 0, 0}));
    d = bookkeeping::toggleDistribution(d, 4, 900);
    EXPECT_EQ(d, (rules::Distribution{0, 450, 0, 0, 450, 0, 0, 0}));
    // A second click on a part that holds an amount removes it, and the rest is shared again: part
    // 4 gets the full 900.
    d = bookkeeping::toggleDistribution(d, 1, 900);
    EXPECT_EQ(d, (rules::Distribution{0, 0, 0, 0, 900, 0, 0, 0}));

    rules::Distribution three{};
    for (int i : {6, 2, 0})
        three = bookkeeping::toggleDistribution(three, i, 100);
    // Three times 33.33 is 99.99; the missing 0.01 goes to the lowest part, not to the one clicked
    // first.
    EXPECT_EQ(three, (rules::Distribution{33.34, 0, 33.33, 0, 0, 0, 33.33, 0}));
    EXPECT_EQ(bookkeeping::toggleDistribution(three, 6, 100),
              (rules::Distribution{50, 0, 50, 0, 0, 0, 0, 0}));
}

} // namespace
