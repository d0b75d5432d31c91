/*
 * Checks that random draws come from one stream per key: a stream's results depend on the seed and
 * its key, not on draws made from other keys in between.
 */
#include "platform/ads/DrawStreams.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Draws n times in a row from one key, so the result shows how that stream advances.
std::vector<bool> draws(DrawStreams& streams, const std::string& key, const Draw& rule, int n) {
    std::vector<bool> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        out.push_back(streams.draw(key, rule));
    }
    return out;
}

TEST(DrawStreams, FixedModesAndASequenceWhoseLastEntryHolds) {
    DrawStreams streams(1);
    EXPECT_EQ(draws(streams, "a", Draw::always(), 3), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(draws(streams, "b", Draw::never(), 3), (std::vector<bool>{false, false, false}));
    // Three entries serve five draws: once the list runs out, its last value, true, repeats.
    EXPECT_EQ(draws(streams, "c", Draw::of({false, false, true}), 5),
              (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(draws(streams, "d", Draw::at_rate(1.0), 50), std::vector<bool>(50, true));
    EXPECT_EQ(draws(streams, "e", Draw::at_rate(0.0), 50), std::vector<bool>(50, false));
}

TEST(DrawStreams, RatesFollowTheSeedAndNotTheInterleaving) {
    const Draw half = Draw::at_rate(0.5);
    DrawStreams alone(7);
    const std::vector<bool> expected = draws(alone, "net/format", half, 200);

    DrawStreams mixed(7);
    std::vector<bool> interleaved;
    for (int i = 0; i < 200; ++i) {
        // This extra draw would shift the results below if the two keys shared a generator.
        mixed.draw("other", half);
        interleaved.push_back(mixed.draw("net/format", half));
    }
    EXPECT_EQ(interleaved, expected);

    DrawStreams reseeded(8);
    EXPECT_NE(draws(reseeded, "net/format", half, 200), expected);
    // At one half, 200 draws average 100 hits with a deviation of about 7, so 70 to 130 is
    // generous.
    const auto hits = std::count(expected.begin(), expected.end(), true);
    EXPECT_GT(hits, 70);
    EXPECT_LT(hits, 130);
}

} // namespace
} // namespace platform
