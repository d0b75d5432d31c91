/*
 * Feeds injected touches to the panning map camera and to the orbiting camera, one frame at a
 * time, and reads back position, zoom and distance. Both measure a gesture from the state stored
 * on an earlier frame, so a finger's first frame only sets the base and movement shows from the
 * next one. The degenerate inputs matter most here: fingers on the same pixel, a screen without
 * height, and distances pushed against their limits. In those cases the cameras have to keep
 * finite values and carry on from their last usable state.
 */
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "game/camera/CameraMovement.h"
#include "game/camera/TouchCamera.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// An infinite or NaN component would spread through every later position, so all three are tested.
bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class TouchCam : public ::testing::Test {
protected:
    TestProcess process;
    TouchCamera* touch = nullptr;
    Camera* camera = nullptr;

    // Two-finger gestures need multi-touch switched on. The size of 10 is the base for the zoom
    // and pan figures in the tests below.
    void SetUp() override {
        Device::set_multiTouchEnabled(true);
        GameObject& go = GameObject::Create("map camera");
        camera = &go.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10;
        touch = &go.AddComponent<TouchCamera>();
    }
    Vector3 at() const { return touch->transform().position(); }
};

TEST_F(TouchCam, OneFingerPansByTheDragScaledToTheView) {
    Input::inject_touch_down(0, {500, 500});
    process->step();
    EXPECT_EQ(at(), Vector3::zero());
    Input::inject_touch_move(0, {500, 446}); // 54 px down: 54 * 10 / 1080 * 2 = 1 unit up
    process->step();
    EXPECT_NEAR(at().y, 1, 1e-4f);
    EXPECT_NEAR(at().x, 0, 1e-4f);
    Input::inject_touch_up(0);
    process->step();
    process->step();
    // Lifting the finger clears the stored position, otherwise the next touch would be measured
    // from where this one ended.
    EXPECT_FALSE(touch->oldTouchPositions[0]);
}

TEST_F(TouchCam, FingersComingAndGoingStartNewGesturesWithoutAJump) {
    Input::inject_touch_down(0, {500, 500});
    process->step();
    Input::inject_touch_down(1, {900, 500}); // second finger: a new two-finger gesture, no move
    process->step();
    EXPECT_EQ(at(), Vector3::zero());
    // The base distance is taken on the frame when the second finger lands: 900 - 500 = 400.
    EXPECT_FLOAT_EQ(touch->oldTouchDistance, 400);
    // The size scales by old distance over new: 10 * 400 / 800 = 5.
    Input::inject_touch_move(1, {1300, 500}); // spread to twice the distance: the view halves
    process->step();
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-4f);
    const Vector3 after_pinch = at();
    Input::inject_touch_up(1); // lift one: a new one-finger drag, no jump
    process->step();
    process->step();
    EXPECT_EQ(at(), after_pinch);
    EXPECT_FALSE(touch->oldTouchPositions[1]);
}

TEST_F(TouchCam, TwoFingersOnOnePixelOrAViewWithoutHeightChangeNothing) {
    Input::inject_touch_down(0, {500, 500});
    Input::inject_touch_down(1, {700, 500});
    process->step();
    // The distance falls from 200 to 0, and 10 * 200 / 0 has no finite result, so the step is
    // dropped and 200 stays as the base.
    Input::inject_touch_move(1, {500, 500});
    process->step();
    EXPECT_EQ(at(), Vector3::zero());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
    // Measured against the kept base of 200, a distance of 400 gives 10 * 200 / 400 = 5.
    Input::inject_touch_move(1, {900, 500});
    process->step();
    EXPECT_TRUE(finite(at()));
    EXPECT_TRUE(std::isfinite(camera->orthographicSize));
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-4f); // the gesture goes on from its last good step

    // a gesture that begins on one pixel starts over once the fingers part
    Input::inject_touch_up(0);
    Input::inject_touch_up(1);
    process->step();
    process->step();
    Input::inject_touch_down(0, {500, 500});
    Input::inject_touch_down(1, {500, 500});
    process->step();
    // The base was 0, so this move to 200 px can only set a new one and the size stays at 5. The
    // move to 400 px then gives 5 * 200 / 400 = 2.5.
    Input::inject_touch_move(1, {700, 500});
    process->step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    Input::inject_touch_move(1, {900, 500});
    process->step();
    EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-4f);
}

TEST(TouchCamNoHeight, AZeroHeightScreenSkipsTheStep) {
    ProcessOptions options;
    // A pan divides by the screen height, so with 0 the drag below must leave the position alone
    // instead of making it infinite.
    options.screen_height = 0;
    TestProcess process{options};
    GameObject& go = GameObject::Create("map camera");
    go.AddComponent<Camera>().orthographic = true;
    TouchCamera& touch = go.AddComponent<TouchCamera>();
    Input::inject_touch_down(0, {500, 500});
    process->step();
    Input::inject_touch_move(0, {600, 600});
    process->step();
    EXPECT_EQ(touch.transform().position(), Vector3::zero());
}

class Orbit : public ::testing::Test {
protected:
    TestProcess process;
    CameraMovement* orbit = nullptr;

    void SetUp() override {
        Device::set_multiTouchEnabled(true);
        GameObject& go = GameObject::Create("orbit camera");
        go.transform().set_position({0, 2, -10});
        orbit = &go.AddComponent<CameraMovement>();
    }
};

TEST_F(Orbit, MakesOneTargetInFrontTheFirstTimeAndKeepsIt) {
    process->step();
    ASSERT_TRUE(orbit->target);
    EXPECT_EQ(orbit->target->gameObject().name(), "Cam Target");
    // The target is put the default distance of 5 straight ahead of the camera: z goes from -10 to
    // -5 while x and y stay.
    EXPECT_EQ(orbit->target->position(), Vector3(0, 2, -5));
    EXPECT_FLOAT_EQ(orbit->distance, 5);
    Transform* first = orbit->target.get();
    // Enabling the component again repeats its set-up, which must reuse the target it already has;
    // a new one would also raise the transform count below.
    orbit->set_enabled(false);
    orbit->set_enabled(true);
    process->step();
    EXPECT_EQ(orbit->target.get(), first);
    EXPECT_EQ(Object::FindObjectsOfType<Transform>().size(), 2u); // the camera and its one target
}

TEST_F(Orbit, TwoFingerSpreadAndPinchKeepTheDistanceInItsLimits) {
    process->step();
    // The extremes are gathered on every frame of every gesture, so going past a limit in the
    // middle of a gesture is noticed even if the value comes back later.
    float nearest = orbit->desiredDistance;
    float farthest = orbit->desiredDistance;
    // one gesture: the second finger from `from` to `to` px away from the first, over 30 frames
    auto gesture = [&](float from, float to) {
        Input::inject_touch_down(0, {50, 540});
        Input::inject_touch_down(1, {50 + from, 540});
        process->step();
        for (int i = 1; i <= 30; ++i) {
            // Only the second finger moves, in thirty equal parts, and at i = 30 it stands exactly
            // `to` px from the first.
            Input::inject_touch_move(1, {50 + from + (to - from) * static_cast<float>(i) / 30.0f, 540});
            process->step();
            nearest = std::fmin(nearest, orbit->desiredDistance);
            farthest = std::fmax(farthest, orbit->desiredDistance);
        }
        Input::inject_touch_up(0);
        Input::inject_touch_up(1);
        // Frames without fingers separate the gestures, so the next one starts from its own base
        // distance and not from the end of this one.
        process->step();
        process->step();
    };
    for (int i = 0; i < 4; ++i) {
        gesture(10, 1800); // spread: closer
    }
    // Equality covers both sides: the value fails if four spreads never reach 0.6 and also if any
    // frame goes below it.
    EXPECT_FLOAT_EQ(nearest, 0.6f);
    // More rounds than for the spread, because the distance has to travel the whole range from 0.6
    // up to 20.
    for (int i = 0; i < 12; ++i) {
        gesture(1800, 10); // pinch: farther
    }
    EXPECT_FLOAT_EQ(farthest, 20.0f);
    EXPECT_TRUE(finite(orbit->transform().position()));
}

TEST_F(Orbit, AOneFingerDragTurnsItAndItStaysAtItsDistance) {
    process->step();
    Input::inject_touch_down(0, {500, 500});
    process->step();
    // The finger moves 30 px a frame, from x = 500 to x = 1400, at constant height.
    for (int i = 1; i <= 30; ++i) {
        Input::inject_touch_move(0, {500 + 30.0f * static_cast<float>(i), 500});
        process->step();
    }
    const Vector3 p = orbit->transform().position();
    EXPECT_TRUE(finite(p));
    // Compared with the camera's own current distance rather than a fixed 5, since what matters is
    // that turning leaves the camera on the sphere around its target.
    EXPECT_NEAR(Vector3::Distance(p, orbit->target->position()), orbit->currentDistance, 1e-3f);
    EXPECT_GT(Quaternion::Angle(orbit->transform().rotation(), Quaternion::identity()), 1.0f);
}

TEST(OrbitClamp, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
    // An angle beyond a full turn is brought back by 360 first: -400 becomes -40 and 400 becomes
    // 40, both inside the limits. 100 needs no wrap and is simply cut to 80.
    const Case cases[] = {{-400, -40}, {400, 40}, {100, 80}, {-100, -80}, {30, 30}, {-800, -80}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CameraMovement::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
    }
}

} // namespace
