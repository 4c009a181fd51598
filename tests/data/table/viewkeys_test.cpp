#include "data/table/viewkeys.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using tav::table::ViewKeys;

namespace {

constexpr size_t K = ViewKeys::kChunk;

void expectSame(const ViewKeys& keys, const std::vector<qint64>& plain)
{
    ASSERT_EQ(keys.size(), plain.size());
    size_t holes = 0;
    for (size_t row = 0; row < plain.size(); ++row) {
        ASSERT_EQ(keys.at(row), plain[row]) << row;
        holes += plain[row] == 0 ? 1 : 0;
    }
    EXPECT_EQ(keys.holes(), holes);
    EXPECT_EQ(keys.at(plain.size()), 0); // past the end
}

// Inserts and deletes shift every later key by one, holes and stretches not read included, as a plain
// list of slots would.
TEST(ViewKeysTest, ShiftsLikeAPlainListAcrossStretches)
{
    std::mt19937 random(7);
    ViewKeys keys;
    std::vector<qint64> plain;
    keys.resize(3 * K + 17);
    plain.resize(3 * K + 17);
    qint64 next = 1;
    // Two windows read apart, one ending on a stretch's last row.
    for (size_t row = K - 100; row < K; ++row) {
        keys.set(row, next);
        plain[row] = next++;
    }
    for (size_t row = 2 * K + 5; row < 2 * K + 300; ++row) {
        keys.set(row, next);
        plain[row] = next++;
    }
    expectSame(keys, plain);
    for (int step = 0; step < 400; ++step) {
        const size_t row = random() % (plain.size() + 1);
        switch (random() % 4) {
        case 0: // a key put among them (a hole when odd)
        case 1: {
            const qint64 id = step % 2 ? 0 : next++;
            keys.insert(row, id);
            plain.insert(plain.begin() + long(row), id);
            break;
        }
        case 2:
            if (row < plain.size()) {
                keys.erase(row);
                plain.erase(plain.begin() + long(row));
            }
            break;
        default:
            if (row < plain.size()) {
                keys.set(row, next);
                plain[row] = next++;
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectSame(keys, plain)) << "step " << step;
    }
    for (size_t row = 0; row < plain.size(); ++row) {
        if (plain[row] != 0) {
            EXPECT_EQ(keys.find(plain[row]), (long long)row);
        }
    }
    EXPECT_EQ(keys.find(next + 5), -1);

    // The whole view renumbered, as when its count comes late: keys keep their distance from the end,
    // and those pushed off the front go.
    for (long long delta : {3LL, -1LL, (long long)(K) + 7, -(long long)(2 * K) - 1, 0LL}) {
        keys.shift(delta);
        if (delta > 0)
            plain.insert(plain.begin(), size_t(delta), 0);
        else
            plain.erase(plain.begin(), plain.begin() + std::min(long(plain.size()), long(-delta)));
        ASSERT_NO_FATAL_FAILURE(expectSame(keys, plain)) << delta;
    }

    // Shrinking drops the rows past the new end; growing adds holes.
    keys.resize(K + 3);
    plain.resize(K + 3);
    expectSame(keys, plain);
    keys.resize(2 * K);
    plain.resize(2 * K, 0);
    expectSame(keys, plain);
}

TEST(ViewKeysTest, LetsGoOfTheFarStretchesOnly)
{
    ViewKeys keys;
    keys.resize(10 * K);
    for (size_t row = 0; row < 10 * K; ++row)
        keys.set(row, qint64(row) + 1);
    EXPECT_EQ(keys.holes(), 0u);
    keys.dropFar(5 * K, 0, 4);
    // Kept: the stretches at and beside both rows (0, 1, 4, 5, 6), more than the limit.
    for (size_t c = 0; c < 10; ++c) {
        const bool kept = c <= 1 || (c >= 4 && c <= 6);
        EXPECT_EQ(keys.at(c * K + 3) != 0, kept) << c;
    }
    EXPECT_EQ(keys.holes(), 5 * K);
    EXPECT_EQ(keys.find(qint64(9 * K) + 1), -1);
    EXPECT_EQ(keys.find(qint64(5 * K) + 1), (long long)(5 * K));
}

} // namespace
