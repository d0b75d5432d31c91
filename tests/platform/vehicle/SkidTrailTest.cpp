#include "platform/vehicle/SkidTrail.h"

#include <gtest/gtest.h>

namespace {

using platform::SkidTrail;

// A tyre marks the ground only between two steps in which it slid; each tyre keeps its own line.
TEST(SkidTrail, MarksJoinConsecutiveSlidingStepsOfEachTyre) {
    SkidTrail trail;
    trail.step(SkidTrail::RearLeft, {0, 0, 0}, true);
    trail.step(SkidTrail::RearRight, {5, 0, 0}, true);
    EXPECT_TRUE(trail.marks().empty());
    trail.step(SkidTrail::RearLeft, {0, 0, 1}, true);
    trail.step(SkidTrail::RearRight, {5, 0, 1}, false); // gripping again: its line ends
    trail.step(SkidTrail::RearRight, {5, 0, 2}, true);
    ASSERT_EQ(trail.marks().size(), 1u);
    EXPECT_EQ(trail.marks()[0].from, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(trail.marks()[0].to, (engine::Vector3{0, 0, 1}));
    trail.step(SkidTrail::RearRight, {5, 0, 3}, true);
    ASSERT_EQ(trail.marks().size(), 2u);
    EXPECT_EQ(trail.marks()[1].from, (engine::Vector3{5, 0, 2}));
}

TEST(SkidTrail, ALongDriftOverwritesTheOldestMarks) {
    SkidTrail trail;
    const int steps = static_cast<int>(SkidTrail::capacity) + 10;
    for (int i = 0; i <= steps; ++i) {
        trail.step(SkidTrail::RearLeft, {0, 0, static_cast<float>(i)}, true);
    }
    ASSERT_EQ(trail.marks().size(), SkidTrail::capacity);
    float newest = 0;
    for (const SkidTrail::Mark& mark : trail.marks()) {
        EXPECT_GE(mark.from.z, 10.0f); // the first ten are gone
        newest = std::max(newest, mark.to.z);
    }
    EXPECT_EQ(newest, static_cast<float>(steps));
}

} // namespace
