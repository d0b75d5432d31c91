/*
 * Pins down the numbers RandomSource gives: exact raw output for known seeds, equal sequences for
 * equal seeds, and the bounds and spread of its ranges. Seeds are fixed, so a failure repeats on
 * the next run. The integer Range leaves its upper bound out, while the float Range and value()
 * are allowed to reach it.
 */
#include "engine/core/RandomSource.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

using engine::RandomSource;

namespace {

// Large enough that small ranges are seen in full: with 51 values, the chance that a given one is
// missed is (50/51)^4000, far below one in 10^30.
constexpr int draws = 4000;

} // namespace

// Outputs of the reference splitmix64 / xoshiro256** algorithms: the sequence must not depend on the
// platform.
TEST(RandomSource, MatchesTheReferenceSequence) {
    struct Case {
        std::uint64_t seed;
        std::vector<std::uint64_t> first;
    };
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0, 0x6aa594f1262d2d2c}},
        {12345, {0xbe6a36374160d49b, 0x214aaa0637a688c6, 0xf69d16de9954d388, 0x0c60048c4e96e033}},
    };
    for (const Case& c : cases) {
        RandomSource random(c.seed);
        for (const std::uint64_t expected : c.first) {
            EXPECT_EQ(random.next(), expected) << "seed " << c.seed;
        }
    }
}

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource a(77);
    RandomSource b(77);
    RandomSource other(78);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        // Drawn once and kept, because a second call would advance a and put it out of step with
        // b.
        const float value = a.value();
        ASSERT_EQ(value, b.value());
        ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
        ASSERT_EQ(a.Range(-2.0f, 3.0f), b.Range(-2.0f, 3.0f));
        // The other seed may match by chance now and then, so up to 9 equal values in 1000 are let
        // through.
        differences += value != other.value() ? 1 : 0;
    }
    EXPECT_GT(differences, 990);
}

TEST(RandomSource, IntRangeStaysInBoundsAndReachesEveryValue) {
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 10},
                          {-5, 5},
                          {-10, -3},
                          {100, 151},
                          {7, 7},
                          {9, 3},
                          {lowest, lowest + 1},
                          {lowest, highest},
                          {highest - 2, highest}};
    RandomSource random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < draws; ++i) {
            const int value = random.Range(c.min, c.max);
            // An empty or reversed range yields min instead of failing: {7, 7} gives 7 and {9, 3}
            // gives 9.
            if (c.max <= c.min) {
                ASSERT_EQ(value, c.min);
            } else {
                ASSERT_GE(value, c.min);
                ASSERT_LT(value, c.max);
            }
            seen.insert(value);
        }
        // Widened before the subtraction, since the distance from lowest to highest does not fit
        // an int. The lower limit of 1 covers empty and reversed ranges: {9, 3} would otherwise
        // give -6, though one value is seen.
        const std::int64_t span = std::max<std::int64_t>(1, static_cast<std::int64_t>(c.max) - c.min);
        if (span <= 100) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
        } else {
            // Too wide to be seen in full, so the test asks for few repeats instead: more than
            // 3600 different values in 4000 draws.
            EXPECT_GT(seen.size(), static_cast<std::size_t>(draws * 9 / 10));
        }
    }
}

TEST(RandomSource, FloatValuesStayInBounds) {
    constexpr float largest = std::numeric_limits<float>::max();
    struct Case {
        float min;
        float max;
    };
    // The last pair is as wide as floats allow: its width overflows a float to infinity, so max -
    // min cannot be worked out in that type.
    const Case cases[] = {{0.0f, 1.0f}, {2.0f, 4.0f},  {-3.5f, -1.25f},
                          {2.0f, 2.0f}, {5.0f, -5.0f}, {-largest, largest}};
    RandomSource random(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        // A reversed float range is drawn from as if its ends were swapped, so {5, -5} covers -5
        // to 5. The integer version collapses to min instead.
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        float seen_low = high;
        float seen_high = low;
        for (int i = 0; i < draws; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            seen_low = std::min(seen_low, value);
            seen_high = std::max(seen_high, value);
        }
        // The draws spread over the whole range, not a corner of it.
        const double width = static_cast<double>(high) - low;
        // For {2, 4} some draw must be at or below 2.02 and another at or above 3.98. For {2, 2}
        // the width is 0 and both must be 2.
        EXPECT_LE(seen_low, low + width * 0.01);
        EXPECT_GE(seen_high, high - width * 0.01);
    }
    for (int i = 0; i < draws; ++i) {
        const float value = random.value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}
