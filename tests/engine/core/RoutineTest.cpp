/*
 * Tests how coroutines start, nest, stop and end together with the component that runs them.
 * Runner's routines write to the shared journal, so the order of its lines shows which code ran
 * and in which frame. Where it matters, the scheduler's routine count must also return to zero,
 * which shows that a routine has gone rather than merely fallen silent.
 */
#include "Probe.h"
#include "engine/core/Sanitizer.h"
#include "tests/support/TestProcess.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class Runner : public Component {
public:
    Routine inner(int frames) {
        journal().push_back("inner begins");
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
        journal().push_back("inner ends");
    }
    // Waits on another routine: "outer ends" can only be written after inner has run to its end.
    Routine outer() {
        journal().push_back("outer begins");
        co_await inner(2);
        journal().push_back("outer ends");
    }
    // Stopping from inside does not cut the body short at that call. It runs on to its next wait
    // and is not resumed from there, so "after stop" is written and "never" is not.
    Routine stops_itself() {
        co_await NextFrame{};
        StopAllCoroutines();
        journal().push_back("after stop");
        co_await NextFrame{};
        journal().push_back("never");
    }
    // The object and this component go while the body is still running, so after that call it uses
    // only the free function `journal()` and no member.
    Routine destroys_its_object() {
        co_await NextFrame{};
        DestroyImmediate(gameObject());
        journal().push_back("after destroy");
        co_await WaitForSeconds{0.0f};
        journal().push_back("never");
    }
    Routine counts_frames_behind_zero_waits() {
        for (;;) {
            ++steps;
            co_await WaitForSeconds{0.0f};
        }
    }
    // A local alive across a wait lives in the routine's frame.
    Routine lends_a_local() {
        int in_frame = 7;
        lent = &in_frame;
        co_await NextFrame{};
    }
    int steps = 0;
    int* lent = nullptr;
};

TEST(Routine, NestedRoutineRunsInPlace) {
    TestProcess p;
    auto& runner = GameObject::Create("R").AddComponent<Runner>();
    runner.StartCoroutine(runner.outer());
    EXPECT_EQ(journal(), (Lines{"outer begins", "inner begins"})) << "runs at once up to the first wait";
    p->step();
    EXPECT_EQ(journal().size(), 2u);
    // Second of the two frames inner(2) waits for. Inner ends in this step and outer goes on
    // within the same step, with no extra frame for the return.
    p->step();
    EXPECT_EQ(journal(), (Lines{"outer begins", "inner begins", "inner ends", "outer ends"}));
    EXPECT_EQ(p->scheduler().routine_count(), 0u);
}

TEST(Routine, StoppingANestedRoutineFreesBothFrames) {
    TestProcess p;
    auto& runner = GameObject::Create("R").AddComponent<Runner>();
    runner.StartCoroutine(runner.outer());
    p->step();
    runner.StopAllCoroutines();
    p->run_frames(3);
    EXPECT_EQ(journal(), (Lines{"outer begins", "inner begins"}));
    EXPECT_EQ(p->scheduler().routine_count(), 0u);
}

TEST(Routine, ARoutineMayStopItselfOrDestroyItsObject) {
    TestProcess p;
    auto& runner = GameObject::Create("R").AddComponent<Runner>();
    runner.StartCoroutine(runner.stops_itself());
    runner.StartCoroutine(runner.destroys_its_object());
    p->run_frames(3);
    // The routine started first resumes first, and its StopAllCoroutines also stops the second
    // one, which is still at its first wait. That is why "after destroy" is missing here and the
    // destroying routine gets a run of its own below.
    EXPECT_EQ(journal(), (Lines{"after stop"}));
    EXPECT_EQ(p->scheduler().routine_count(), 0u);

    auto& second = GameObject::Create("R2").AddComponent<Runner>();
    second.StartCoroutine(second.destroys_its_object());
    p->run_frames(3);
    EXPECT_EQ(journal(), (Lines{"after stop", "after destroy"}));
    EXPECT_EQ(GameObject::Find("R2"), nullptr);
}

TEST(Routine, ZeroSecondWaitStepsOncePerFrameWhateverTheTimeScale) {
    TestProcess p;
    auto& runner = GameObject::Create("R").AddComponent<Runner>();
    runner.StartCoroutine(runner.counts_frames_behind_zero_waits());
    p->run_frames(5);
    Time::set_timeScale(0.0f);
    p->run_frames(5);
    // One step at once in StartCoroutine, then 5 frames at normal speed and 5 with time stopped: 1
    // + 5 + 5 = 11.
    EXPECT_EQ(runner.steps, 11);
}

TEST(Routine, DisablingTheComponentKeepsItsRoutines) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    probe.StartCoroutine(probe.frames(3));
    probe.set_enabled(false);
    p->run_frames(4);
    const auto entries = entries_of("p");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "frame"), 3);
}

// The sanitizer build must see a routine's frame freed: a use of it after the routine ended is reported.
TEST(RoutineDeathTest, AFrameUsedAfterItsRoutineEndedIsReported) {
    if (!address_sanitized) {
        GTEST_SKIP() << "only the address sanitizer build frees routine frames; the others keep them";
    }
    // The threadsafe style runs the death test in a freshly started copy of the test program
    // instead of carrying on from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestProcess p;
            auto& runner = GameObject::Create("R").AddComponent<Runner>();
            runner.StartCoroutine(runner.lends_a_local());
            p->step(); // the routine ends and its frame goes
            const volatile int* stale = runner.lent;
            std::printf("%d\n", *stale);
        },
        "heap-use-after-free");
}

} // namespace
} // namespace engine::testing
