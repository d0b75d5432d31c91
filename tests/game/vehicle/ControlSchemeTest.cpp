/*
 * Checks how the chosen control scheme, touch, tilt or steering wheel, is stored, applied and
 * turned into driving input. MobileButtons applies a scheme by setting two switches in CarSettings
 * and a picture, while controltouch and the switch button store a choice for the next race set-up.
 * The "control" preference links the two sides, and tests imitate the set-up by passing its value
 * to ChangeController. The last test goes the whole way from injected fingers and acceleration to
 * DriverInput.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/controltouch.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/MobileButtons.h"
#include "platform/vehicle/SteeringWheel.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <optional>

using namespace engine;
using platform::CarSettings;
using platform::DriverInput;

namespace {

class Controls : public ::testing::Test {
protected:
    TestProcess process;
    MobileButtons* buttons = nullptr;
    Image* image = nullptr;

    void SetUp() override {
        BuildScope scope;
        GameObject& go = GameObject::Create("controls");
        buttons = &go.AddComponent<MobileButtons>();
        image = &GameObject::Create("scheme image").AddComponent<Image>();
        // A sprite name that is none of the scheme pictures, so a test can tell an untouched image
        // from a changed one.
        image->sprite = "before";
        buttons->control_Btn_Img = image;
        // The position in this list is the scheme's number: 0 touch, 1 tilt, 2 wheel.
        buttons->control_img = {"touch", "tilt", "wheel"};
    }
    // Neither switch is on in the touch scheme, so both helpers returning false stands for touch.
    static bool tilt() { return CarSettings::statics.useAccelerometerForSteering; }
    static bool wheel() { return CarSettings::statics.useSteeringWheelForSteering; }
};

TEST_F(Controls, InstanceIsTheCreatedComponent) {
    EXPECT_EQ(MobileButtons::statics.instance.get(), buttons);
}

TEST_F(Controls, ChangeControllerAppliesTheSchemeOfEachValue) {
    struct Case {
        std::optional<int> stored; // empty: no "control" key yet (a first run)
        bool tilt, wheel;
        const char* picture;
    };
    // each row starts from the tilt scheme; an unknown value leaves it as it was
    const Case cases[] = {
        {std::nullopt, false, false, "touch"},
        {0, false, false, "touch"},
        {1, true, false, "tilt"},
        {2, false, true, "wheel"},
        {5, true, false, "tilt"},
        {-1, true, false, "tilt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-100));
        // Resets switches and picture to tilt, so an unknown value that changes nothing is seen as
        // tilt. This call also stores 1 under "control", which is why the key is written or
        // deleted after it and not before.
        buttons->ChangeController(1);
        if (c.stored) {
            Prefs::SetInt("control", *c.stored);
        } else {
            Prefs::DeleteKey("control");
        }
        // A missing key reads as 0 and so gives touch, the scheme of a first run.
        buttons->ChangeController(Prefs::GetInt("control")); // the race set-up
        // Unknown values are stored as they came: 5 and -1 stay in the preference although no
        // scheme is applied for them.
        EXPECT_EQ(Prefs::GetInt("control"), c.stored.value_or(0));
        EXPECT_EQ(tilt(), c.tilt);
        EXPECT_EQ(wheel(), c.wheel);
        EXPECT_EQ(image->sprite, c.picture);
    }
}

TEST_F(Controls, WithoutTheImageOrItsPictureTheSwitchesStillChange) {
    // The list ends at index 0, so scheme 2 has no picture. The switches must change all the same,
    // and the image keeps its old sprite.
    buttons->control_img = {"touch"};
    buttons->ChangeController(2);
    EXPECT_TRUE(wheel());
    EXPECT_EQ(image->sprite, "before");
    buttons->control_Btn_Img = nullptr;
    buttons->ChangeController(1);
    EXPECT_TRUE(tilt());
    EXPECT_FALSE(wheel());
    EXPECT_EQ(Prefs::GetInt("control"), 1);
}

TEST_F(Controls, SwitchButtonWithAnUnknownSchemeStoresItAndChangesNothing) {
    // Starts from a valid scheme so that there is something to keep when 5 is chosen.
    buttons->ChangeController(2);
    buttons->control_no = 5;
    // Calls the operation by its name, so renaming the method would break this even where the C++
    // compiles. It stores the number under both "control" and "switch".
    EXPECT_TRUE(call_operation(*buttons, "Switch_Control"));
    EXPECT_EQ(Prefs::GetInt("control"), 5);
    EXPECT_EQ(Prefs::GetInt("switch"), 5);
    buttons->ChangeController(Prefs::GetInt("control")); // the next race set-up
    EXPECT_TRUE(wheel());
    EXPECT_FALSE(tilt());
    EXPECT_EQ(image->sprite, "wheel");
}

TEST_F(Controls, SelectorStoresTheChoiceAndShowsOnlyItsMark) {
    controltouch* selector = nullptr;
    {
        BuildScope scope;
        selector = &GameObject::Create("selector").AddComponent<controltouch>();
        selector->steer = &GameObject::Create("steer mark");
        selector->tilt = &GameObject::Create("tilt mark");
        selector->touch = &GameObject::Create("touch mark");
    }
    EXPECT_EQ(controltouch::statics.instance.get(), selector);
    struct Case {
        const char* operation;
        int stored;
        bool steer, tilt, touch;
    };
    // Over the three rows every mark is expected both shown and hidden, so a choice has to switch
    // the other two off as well as its own on. The operation names are matched as text and must
    // keep their spelling.
    const Case cases[] = {{"tillt", 1, false, true, false},
                          {"steering", 2, true, false, false},
                          {"touchs", 0, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_TRUE(call_operation(*selector, c.operation));
        EXPECT_EQ(Prefs::GetInt("control"), c.stored);
        EXPECT_EQ(selector->steer->activeSelf(), c.steer);
        EXPECT_EQ(selector->tilt->activeSelf(), c.tilt);
        EXPECT_EQ(selector->touch->activeSelf(), c.touch);
        EXPECT_FALSE(tilt()); // the car package hears of it only at the next set-up or resume
        EXPECT_FALSE(wheel());
    }
}

// The package's part: buttons under fingers, the tilt and the wheel become the driver's input.
TEST_F(Controls, FingersTiltAndWheelDriveThePlayer) {
    // Anchors and pivot sit in the lower left corner, so min and max are plain screen coordinates.
    // The gas button covers 1700 to 1900 across and 0 to 200 up, and the touch at (1800, 100) hits
    // its centre.
    auto place = [](const char* name, Vector2 min, Vector2 max) -> GameObject& {
        GameObject& go = GameObject::Create(name);
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.sizeDelta = max - min;
        return go;
    };
    buttons->gasButton = &place("gas", {1700, 0}, {1900, 200}).AddComponent<platform::CarControlButton>();
    buttons->leftButton = &place("left", {0, 0}, {200, 200}).AddComponent<platform::CarControlButton>();
    buttons->rightButton = &place("right", {220, 0}, {420, 200}).AddComponent<platform::CarControlButton>();
    buttons->steeringWheel = &place("wheel", {0, 300}, {400, 700}).AddComponent<platform::SteeringWheel>();
    // Two fingers are down at once below, gas and left, so more than one touch has to be accepted.
    Device::set_multiTouchEnabled(true);
    buttons->ChangeController(0);
    Input::inject_touch_down(0, {1800, 100});
    Input::inject_touch_down(1, {100, 100});
    process->step();
    EXPECT_EQ(DriverInput::statics.throttle, 1);
    EXPECT_EQ(DriverInput::statics.steer, -1);
    EXPECT_FALSE(buttons->steeringWheel->gameObject().activeSelf());

    // Only the left finger lifts; finger 0 stays on the gas until the end of the test.
    Input::inject_touch_up(1);
    buttons->ChangeController(1);
    Input::set_acceleration({0.25f, 0, 0});
    process->step();
    process->step();
    // The tilt counts double: 0.25 sideways gives half of full steering. The steering buttons are
    // hidden in this scheme, as the wheel was under touch.
    EXPECT_NEAR(DriverInput::statics.steer, 0.5f, 1e-5f);
    EXPECT_FALSE(buttons->leftButton->gameObject().activeSelf());

    buttons->ChangeController(2);
    process->step();
    EXPECT_TRUE(buttons->steeringWheel->gameObject().activeSelf());
    // The wheel covers 0 to 400 across and 300 to 700 up, so its centre is (200, 500). From the
    // top at (200, 700) to the right edge at (400, 500) is 90 degrees clockwise, and steering is
    // that angle as a share of the maximum.
    Input::inject_touch_down(2, {200, 700}); // top of the wheel
    process->step();
    Input::inject_touch_move(2, {400, 500}); // a quarter turn to the right
    process->step();
    EXPECT_NEAR(DriverInput::statics.steer, 90.0f / buttons->steeringWheel->maximumSteeringAngle, 1e-3f);
    Input::inject_touch_up(2);
    Input::inject_touch_up(0);
    // One second is enough for the released wheel to turn back, and the steering must end at
    // exactly 0, not merely near it.
    process->run_seconds(1);
    EXPECT_EQ(DriverInput::statics.steer, 0);
    EXPECT_EQ(DriverInput::statics.throttle, 0);
}

} // namespace
