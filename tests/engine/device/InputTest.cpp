/*
 * Checks touches, keys and device settings as game code reads them. Injected touches and keys wait
 * for the head of the next frame, so tests inject, step and then read; settings made through
 * Device act at once. Touch behaviour is laid out as tables of frames, each with the events before
 * it and the state expected after its step. The last test checks that the static Device functions
 * reach the profile of the running process.
 */
#include "engine/device/Input.h"

#include "engine/device/Device.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <functional>
#include <gtest/gtest.h>

namespace engine {
namespace {

// One row of a touch case. An empty inject means that nothing new happens before the frame, which
// is how holding still and the frame after a lift are written.
struct Frame {
    std::function<void()> inject; // before the frame
    int count;                    // touches seen in it
    TouchPhase phase;             // of touch 0, when count > 0
    Vector2 delta;
};

struct TouchCase {
    const char* what;
    std::vector<Frame> frames;
};

class TouchPhases : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhases, AdvanceAtTheFrameHead) {
    TestProcess p;
    int index = 0;
    for (const Frame& f : GetParam().frames) {
        if (f.inject) {
            f.inject();
        }
        p->step();
        // Stops the case on a wrong count, because the touch read next and the later rows depend
        // on it.
        ASSERT_EQ(Input::touchCount(), f.count) << GetParam().what << ", frame " << index;
        // With no touch there is nothing to compare, so the phase and delta in such a row are mere
        // fillers.
        if (f.count > 0) {
            const Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.phase, f.phase) << GetParam().what << ", frame " << index;
            EXPECT_EQ(t.deltaPosition, f.delta) << GetParam().what << ", frame " << index;
        }
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    ::testing::Values(TouchCase{"press, hold, drag, lift",
                                {{[] {
                                      Input::inject_touch_down(0, {10, 10});
                                  },
                                  1,
                                  TouchPhase::Began,
                                  {0, 0}},
                                 {nullptr, 1, TouchPhase::Stationary, {0, 0}},
                                 {[] {
                                      // Moves between two frames merge into one: from (10, 10) to
                                      // (15, 14) gives a delta of (5, 4), not the (3, 4) of the
                                      // last move alone.
                                      Input::inject_touch_move(0, {12, 10});
                                      Input::inject_touch_move(0, {15, 14});
                                  },
                                  1,
                                  TouchPhase::Moved,
                                  {5, 4}},
                                 {[] { Input::inject_touch_up(0); }, 1, TouchPhase::Ended, {0, 0}},
                                 {nullptr, 0, TouchPhase::Ended, {0, 0}}}},
                      TouchCase{"a tap between two frames shows Began, then Ended",
                                {{[] {
                                      // Finger 3 is read back as touch 0, since the index counts
                                      // current touches and is not the finger's id. The lift is
                                      // put off by a frame, or the tap would never be seen.
                                      Input::inject_touch_down(3, {1, 1});
                                      Input::inject_touch_up(3);
                                  },
                                  1,
                                  TouchPhase::Began,
                                  {0, 0}},
                                 {nullptr, 1, TouchPhase::Ended, {0, 0}},
                                 {nullptr, 0, TouchPhase::Ended, {0, 0}}}},
                      TouchCase{"unknown finger: moves and lifts are dropped",
                                {{[] {
                                      // Finger 9 was never pressed, and neither event may create a
                                      // touch for it.
                                      Input::inject_touch_move(9, {1, 1});
                                      Input::inject_touch_up(9);
                                  },
                                  0,
                                  TouchPhase::Ended,
                                  {0, 0}}}}),
    [](const auto& info) { return test_support::test_name(info.param.what); });

TEST(Input, TouchDeltaTimeIsTimeSinceItLastChanged) {
    TestProcess p;
    Input::inject_touch_down(0, {0, 0});
    p->run_frames(3);
    Input::inject_touch_move(0, {3, 0});
    p->step();
    // The press is taken up in the first frame and the move in the fourth, so 3/60 s lie between
    // them. Time since the previous frame would be 1/60 s.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 3.0f / 60.0f, 1e-5f);
}

TEST(Input, SecondFingerAndSingleTouchMode) {
    TestProcess p;
    Input::inject_touch_down(0, {0, 0});
    Input::inject_touch_down(1, {5, 5});
    p->step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // No step follows: single-touch mode hides the second finger from the very next read.
    Device::set_multiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    // The empty touch also has finger id 0, just like a real first finger, so callers must go by
    // touchCount and not by the id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "out of range: an empty touch";
    EXPECT_TRUE(p->log().contains("No touch at index 1"));
}

TEST(Input, KeysAreDownForAFrameAtLeast) {
    TestProcess p;
    Input::inject_key(KeyCode::Escape, true);
    // Pressed and released before the same frame. The release is held over to the next one, so a
    // quick press still shows as down for one frame.
    Input::inject_key(KeyCode::Escape, false);
    p->step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    p->step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    p->step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    // Read back without a step: acceleration does not wait for the frame head as keys and touches
    // do.
    Input::set_acceleration({0.5f, 0, -1});
    EXPECT_EQ(Input::acceleration().x, 0.5f);
}

TEST(Device, FacadeForwardsAndRefusesUnknownQualityLevels) {
    ProcessOptions options;
    options.ram_mb = 3000;
    options.reachability = 0;
    options.build = BuildKind::Release;
    // The options are filled in first because the process takes its device settings from them when
    // it is made.
    TestProcess p(options);
    EXPECT_EQ(Device::systemMemorySize(), 3000);
    EXPECT_EQ(Device::internetReachability(), Reachability::None);
    EXPECT_FALSE(Device::isDebugBuild());
    Device::set_internetReachability(Reachability::Carrier);
    // The profile keeps reachability as a number: 0 reads as None above, and Carrier is stored as
    // 1.
    EXPECT_EQ(p->device().reachability.load(), 1);
    Device::set_qualityLevel(5);
    // These lie just outside the accepted levels on either side, as 5 is still taken. A refused
    // level leaves the current one in place and logs a line.
    for (int bad : {-1, 6}) {
        Device::set_qualityLevel(bad);
    }
    EXPECT_EQ(Device::qualityLevel(), 5);
    EXPECT_EQ(p->log().count("does not exist"), 2u);
    Device::OpenURL("https://example.org/policy");
    // The request is noted in the profile and the process keeps running, which lets the checks
    // below still use it.
    Device::Quit();
    EXPECT_EQ(p->device().opened_urls, (std::vector<std::string>{"https://example.org/policy"}));
    EXPECT_TRUE(p->device().quit_requested);
    EXPECT_EQ(Device::persistentDataPath(), p.data_dir().string());
}

} // namespace
} // namespace engine
