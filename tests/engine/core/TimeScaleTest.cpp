/*
 * Checks what a time scale of zero holds back, what goes on regardless, and which scales are
 * refused. Probes run waits of several kinds while frames advance by 1/60 s, and count_of tallies
 * what they wrote to the journal. A new scale counts from the next frame on, so deltaTime keeps
 * its old value until a step.
 */
#include "Probe.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace engine::testing {
namespace {

// Compares whole entries, so "frame" does not also count "end of frame".
std::size_t count_of(std::string_view what) {
    const auto entries = entries_of("p");
    return static_cast<std::size_t>(std::count(entries.begin(), entries.end(), what));
}

TEST(TimeScale, ZeroFreezesGameTimeWhileFramesGoOn) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    probe.StartCoroutine(probe.frames(1000));
    probe.StartCoroutine(probe.seconds(0.05f));
    probe.StartCoroutine(probe.realtime(0.05f));
    probe.StartCoroutine(probe.end_of_frame());
    probe.InvokeRepeating("tick", 0.05f, 0.05f);
    Time::set_timeScale(0.0f);
    // 30 frames are 0.5 s of real time, ten times the 0.05 s waits, so the real-time wait must
    // have ended while the game-time ones have not begun to move.
    p->run_frames(30);

    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_EQ(count_of("Update"), 30u);
    EXPECT_EQ(count_of("LateUpdate"), 30u);
    EXPECT_EQ(count_of("frame"), 30u);
    EXPECT_EQ(count_of("realtime"), 1u);
    EXPECT_EQ(count_of("end of frame"), 1u);
    EXPECT_EQ(count_of("FixedUpdate"), 0u);
    EXPECT_EQ(count_of("seconds"), 0u);
    EXPECT_EQ(count_of("tick"), 0u);

    Time::set_timeScale(1.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f) << "the change waits for the next frame";
    p->step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    p->run_game_seconds(0.1);
    EXPECT_EQ(count_of("seconds"), 1u);
    EXPECT_GE(count_of("tick"), 1u);
    EXPECT_GT(count_of("FixedUpdate"), 0u);
}

TEST(TimeScale, DelayedDestroyWaitsForGameTime) {
    TestProcess p;
    Ref<GameObject> object = GameObject::Create("X");
    Object::Destroy(object.get(), 0.1f);
    Time::set_timeScale(0.0f);
    p->run_frames(20);
    EXPECT_TRUE(object);
    Time::set_timeScale(1.0f);
    p->run_frames(5);
    EXPECT_TRUE(object) << "0.083 s of game time";
    // Seven frames make 0.117 s, past the delay of 0.1 s. Six would land right on it, where
    // rounding decides.
    p->run_frames(2);
    EXPECT_FALSE(object);
}

TEST(TimeScale, RefusesNegativeAndNonFiniteScales) {
    TestProcess p;
    // NaN needs a check of its own, since a plain "less than zero" is false for it. Each refusal
    // keeps the scale at 1 and logs one message.
    for (float bad :
         {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        Time::set_timeScale(bad);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(p->log().count("Time scale must be"), 3u);
}

} // namespace
} // namespace engine::testing
