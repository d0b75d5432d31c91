/*
 * Checks the order of work inside a frame and how many fixed steps a frame runs. The order tests
 * let components and hooks append to the shared journal, step the process by hand and compare the
 * whole list, while the other tests count calls. The TestProcess comes first, since a new process
 * resets the journal, and clearing the journal after set-up leaves just the entries of the frames
 * under test.
 */
#include "Probe.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class Mortal : public Component {
public:
    void OnDestroy() override { journal().push_back("mortal:OnDestroy"); }
};

TEST(FrameOrder, OneFrameRunsItsStepsInOrder) {
    ProcessOptions options;
    options.frame_time = 0.02;
    TestProcess p(options);
    p->hooks().physics_step.add([](float) { journal().push_back("physics"); });
    p->hooks().before_update.add([] { journal().push_back("before update"); });
    p->hooks().render.add([] { journal().push_back("render"); });
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    auto& mortal = GameObject::Create("M");
    mortal.AddComponent<Mortal>();
    // scheduled in reverse of the order they run in
    probe.Invoke("tick", 0.0f);
    probe.StartCoroutine(probe.end_of_frame());
    probe.StartCoroutine(probe.seconds(0.0f));
    probe.StartCoroutine(probe.frames(1));
    // Destroy is deferred: the object lives through the step, and its OnDestroy comes after the
    // end-of-frame routine.
    Object::Destroy(mortal);
    journal().clear();

    p->step();
    EXPECT_EQ(journal(),
              (Lines{"p:Start", "p:FixedUpdate", "physics", "before update", "p:Update", "p:frame",
                     "p:seconds", "p:tick", "p:LateUpdate", "render", "p:end of frame", "mortal:OnDestroy"}));
}

TEST(FrameOrder, DueCallsRunInTheOrderTheyFellDueThenScheduled) {
    TestProcess p;
    auto& a = GameObject::Create("A").AddComponent<Probe>();
    a.label = "a";
    auto& b = GameObject::Create("B").AddComponent<Probe>();
    b.label = "b";
    // Due times decide first, so a's 0.025 s call runs before b's 0.03 s call although b's was
    // scheduled earlier. Two calls tie at 0.03 s and run as scheduled, b's first, which gives a,
    // b, a.
    b.Invoke("tick", 0.03f);
    a.Invoke("tick", 0.025f);
    a.InvokeRepeating("tick", 0.03f, 1.0f);
    journal().clear();
    p->run_frames(2); // all three fall due between 0.0167 s and 0.0333 s
    EXPECT_EQ(journal(), (Lines{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate",
                                "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:tick", "b:tick",
                                "a:tick", "a:LateUpdate", "b:LateUpdate"}));
}

TEST(FrameOrder, AHookMayRemoveItselfWhileRunning) {
    TestProcess p;
    int calls = 0;
    // Declared first so the lambda can capture it; add returns the id after the lambda is built.
    // Frame 1 counts 2, as the second hook still runs after the removal, and frames 2 and 3 count
    // 1 each.
    FrameHooks::Id id = 0;
    id = p->hooks().before_update.add([&] {
        ++calls;
        p->hooks().before_update.remove(id);
    });
    p->hooks().before_update.add([&] { ++calls; });
    p->run_frames(3);
    EXPECT_EQ(calls, 4);
}

// The last slot belongs to the running frame: fixed steps add to it, and LateUpdate, which comes
// after them, opens the next. After n frames there are n + 1 slots.
class StepCounter : public Component {
public:
    std::vector<int> per_frame{0};
    void FixedUpdate() override { ++per_frame.back(); }
    void LateUpdate() override { per_frame.push_back(0); }
};

struct FixedCase {
    double frame_time;
    float time_scale;
    std::vector<int> steps; // FixedUpdate calls in each frame
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, FollowTheAccumulatorUpToSixteenAFrame) {
    const FixedCase& c = GetParam();
    ProcessOptions options;
    options.frame_time = c.frame_time;
    TestProcess p(options);
    auto& counter = GameObject::Create("C").AddComponent<StepCounter>();
    Time::set_timeScale(c.time_scale);
    p->run_frames(static_cast<int>(c.steps.size()));
    // Drops the empty slot opened by the last LateUpdate, so the sizes match.
    counter.per_frame.pop_back();
    EXPECT_EQ(counter.per_frame, c.steps) << "frame time " << c.frame_time << ", scale " << c.time_scale;
}

// With a 0.02 s step, a 0.05 s frame runs 2 steps and carries 0.01 s over, so the next has 0.06 s
// and runs 3. A 0.5 s frame has room for 25 steps but stops at 16. Scale 0.5 turns 0.02 s into
// 0.01 s, one step every second frame.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(FixedCase{1.0 / 60.0, 1.0f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
                                           FixedCase{0.02, 1.0f, {1, 1, 1}},
                                           FixedCase{0.05, 1.0f, {2, 3, 2, 3}},
                                           FixedCase{0.5, 1.0f, {16, 16}}, FixedCase{0.02, 0.0f, {0, 0, 0}},
                                           FixedCase{0.02, 0.5f, {0, 1, 0, 1}}),
                         [](const auto& info) {
                             return test_support::test_name(
                                 "frame " + ::testing::PrintToString(info.param.frame_time) + " s scale " +
                                 ::testing::PrintToString(info.param.time_scale));
                         });

} // namespace
} // namespace engine::testing
