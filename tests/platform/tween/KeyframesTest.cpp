/*
 * Pins down the easing curves and the keyframe lists behind punches and shakes. Keyframes pairs
 * each offset with the fraction of the duration at which it is reached, and At interpolates from
 * zero through them. The last offset is zero, which is what brings a target back to its start.
 */
#include "platform/tween/Keyframes.h"

#include "engine/core/RandomSource.h"
#include "platform/tween/Easing.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Vector3;
using namespace platform::tween;

namespace {

TEST(Easing, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, -3.0f), 0.0f);
        EXPECT_NEAR(Easing::Evaluate(ease, 7.0f), 1.0f, 1e-6f);
    }
    // Squared ease-out: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Easing::Evaluate(default_ease, 0.5f), 0.75f); // quick start, soft landing
}

TEST(Keyframes, PunchWithoutVibratoGoesOutAndBackOnly) {
    Keyframes k = Keyframes::Punch({-0.1f, -0.1f, -0.1f}, 2.0f, 0, 1.0f);
    ASSERT_EQ(k.offsets.size(), 2u);
    EXPECT_EQ(k.offsets[0], (Vector3{-0.1f, -0.1f, -0.1f}));
    EXPECT_EQ(k.offsets[1], Vector3::zero());
    // Ends are fractions, not seconds: the duration is 2, yet the last end is 1. The way back
    // takes twice as long as the way out.
    EXPECT_FLOAT_EQ(k.ends[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(k.ends[1], 1.0f);
    // One sixth is the middle of the first segment, so the value is half of -0.1.
    EXPECT_NEAR(k.At(1.0f / 6.0f).x, -0.05f, 1e-6f);
    EXPECT_EQ(k.At(1.0f), Vector3::zero());
}

TEST(Keyframes, PunchSwingsBackAndForthAndSettles) {
    Keyframes k = Keyframes::Punch({1, 0, 0}, 1.0f, 10, 1.0f);
    ASSERT_EQ(k.offsets.size(), 10u);
    EXPECT_FLOAT_EQ(k.offsets[0].x, 1.0f);
    // The final zero is left out, as it has neither sign nor swing. Odd entries lie on the far
    // side, no swing is larger than the one before, and each segment lasts longer than the last.
    for (std::size_t i = 1; i + 1 < k.offsets.size(); ++i) {
        EXPECT_EQ(k.offsets[i].x < 0.0f, i % 2 == 1) << i;
        EXPECT_LT(std::fabs(k.offsets[i].x), std::fabs(k.offsets[i - 1].x) + 1e-6f) << i;
        EXPECT_GT(k.ends[i] - k.ends[i - 1], k.ends[i - 1] - (i > 1 ? k.ends[i - 2] : 0.0f)) << i;
    }
    EXPECT_EQ(k.offsets.back(), Vector3::zero());
    EXPECT_FLOAT_EQ(k.ends.back(), 1.0f);
    // no elasticity: it never swings past the start
    for (const Vector3& v : Keyframes::Punch({1, 0, 0}, 1.0f, 10, 0.0f).offsets) {
        EXPECT_GE(v.x, 0.0f);
    }
}

TEST(Keyframes, ShakeAlternatesAndOnlyDrawsWhenRandom) {
    engine::RandomSource random(7);
    // Same seed as random, so the two still agree later only if the plain shake drew no number.
    engine::RandomSource untouched(7);
    Keyframes plain = Keyframes::Shake({0.4f, 0.3f, 0}, 1.0f, 0, 0.0f, false, random);
    ASSERT_EQ(plain.offsets.size(), 2u);
    EXPECT_EQ(plain.offsets[0], (Vector3{0.4f, 0.3f, 0}));
    EXPECT_EQ(plain.offsets[1], Vector3::zero());
    EXPECT_FLOAT_EQ(plain.ends[0], 0.5f);
    EXPECT_EQ(random.next(), untouched.next());

    Keyframes faded = Keyframes::Shake({1, 0, 0}, 1.0f, 5, 0.0f, true, random);
    ASSERT_EQ(faded.offsets.size(), 5u);
    // Over five keys the strength falls by a quarter each time while the sign flips: 1, -0.75,
    // 0.5.
    EXPECT_FLOAT_EQ(faded.offsets[0].x, 1.0f);
    EXPECT_FLOAT_EQ(faded.offsets[1].x, -0.75f);
    EXPECT_FLOAT_EQ(faded.offsets[2].x, 0.5f);

    Keyframes turned = Keyframes::Shake({1, 0, 0}, 1.0f, 5, 90.0f, false, random);
    for (std::size_t i = 0; i + 1 < turned.offsets.size(); ++i) {
        // Randomness turns the direction of a swing but keeps its length.
        EXPECT_NEAR(turned.offsets[i].magnitude(), 1.0f, 1e-5f);
    }
}

} // namespace
