/*
 * Drives the on-screen controls from injected keys and checks both ends of the path: the values
 * that arrive in DriverInput and the look of the buttons. The fixture builds one control of each
 * kind, a test picks the steering scheme through the CarSettings statics, and hold() changes keys
 * and lets the process run so the input can travel through. Settings, keys and driver input are
 * shared state, so a test chooses its scheme before pressing and lets go of its keys before it
 * ends.
 */
#include "platform/vehicle/DrivingKeys.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/MobileButtons.h"
#include "platform/vehicle/SteeringWheel.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using platform::CarControlButton;
using platform::CarSettings;
using platform::DriverInput;

namespace {

enum class Scheme { Buttons, Tilt, Wheel };

// The on-screen driving controls with a keyboard beside them.
class KeyFingers : public ::testing::Test {
protected:
    // Declared first, so the process exists before SetUp creates objects in it and outlives the
    // other members.
    TestProcess process;
    MobileButtons* controls = nullptr;
    const Color released{1, 1, 1, 0.35f};

    void SetUp() override {
        BuildScope scope;
        GameObject& pad = GameObject::Create("MobileButtons");
        controls = &pad.AddComponent<MobileButtons>();
        // The Image is added with its released colour before the button component, so that
        // component finds both in place.
        auto button = [this](const char* name) {
            GameObject& o = GameObject::Create(name);
            o.AddComponent<Image>().color = released;
            return Ref<CarControlButton>(o.AddComponent<CarControlButton>());
        };
        controls->gasButton = button("gas");
        controls->brakeButton = button("brake");
        controls->handbrakeButton = button("handbrake");
        controls->leftButton = button("left");
        controls->rightButton = button("right");
        controls->steeringWheel = GameObject::Create("wheel").AddComponent<platform::SteeringWheel>();
    }

    // Buttons is the scheme with both flags off; writing both each time clears whatever an earlier
    // scheme left behind.
    static void use(Scheme scheme) {
        CarSettings::statics.useAccelerometerForSteering = scheme == Scheme::Tilt;
        CarSettings::statics.useSteeringWheelForSteering = scheme == Scheme::Wheel;
    }
    // All the keys change before the process runs, so a pair such as A and D acts together instead
    // of one after the other.
    void hold(const std::vector<KeyCode>& keys, bool down) {
        for (KeyCode key : keys) {
            Input::inject_key(key, down);
        }
        process->run_seconds(1); // long enough for the wheel to reach its lock
    }
};

TEST_F(KeyFingers, EachKeyHoldsItsControlInEveryScheme) {
    struct Case {
        std::vector<KeyCode> keys;
        float throttle, brake, handbrake, steer;
    };
    // Steering is -1 for full left and 1 for full right. A and D held together cancel to 0, while
    // D with W steers and accelerates at once.
    const Case cases[] = {
        {{KeyCode::UpArrow}, 1, 0, 0, 0},
        {{KeyCode::W}, 1, 0, 0, 0},
        {{KeyCode::DownArrow}, 0, 1, 0, 0},
        {{KeyCode::S}, 0, 1, 0, 0},
        {{KeyCode::Space}, 0, 0, 1, 0},
        {{KeyCode::LeftArrow}, 0, 0, 0, -1},
        {{KeyCode::A}, 0, 0, 0, -1},
        {{KeyCode::RightArrow}, 0, 0, 0, 1},
        {{KeyCode::D, KeyCode::W}, 1, 0, 0, 1},
        {{KeyCode::A, KeyCode::D}, 0, 0, 0, 0},
    };
    for (const Scheme scheme : {Scheme::Buttons, Scheme::Tilt, Scheme::Wheel}) {
        use(scheme);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scheme " << static_cast<int>(scheme) << ", first key "
                                            << static_cast<int>(c.keys.front()));
            hold(c.keys, true);
            EXPECT_EQ(DriverInput::statics.throttle, c.throttle);
            EXPECT_EQ(DriverInput::statics.brake, c.brake);
            EXPECT_EQ(DriverInput::statics.handbrake, c.handbrake);
            // Steering gets a small tolerance while held, whereas the pedals must be exact.
            EXPECT_NEAR(DriverInput::statics.steer, c.steer, 1e-5f);
            // Releasing here also keeps this case's keys from leaking into the next one.
            hold(c.keys, false);
            EXPECT_EQ(DriverInput::statics.throttle, 0);
            EXPECT_EQ(DriverInput::statics.steer, 0) << "let go, the wheel is back in the middle";
        }
    }
}

TEST_F(KeyFingers, AHeldKeyShowsItsButtonPressedUntilLetGo) {
    use(Scheme::Buttons);
    const Image* gas = controls->gasButton->GetComponent<Image>();
    hold({KeyCode::W}, true);
    EXPECT_TRUE(controls->gasButton->pressed());
    // The expected colour comes from the button's own function, so the test follows a change of
    // look; only the greater opacity is demanded separately.
    const Color looks = CarControlButton::pressed_look(released);
    EXPECT_EQ(gas->color.r, looks.r);
    EXPECT_EQ(gas->color.a, looks.a);
    EXPECT_GT(looks.a, released.a) << "a pressed button shows more solid";
    hold({KeyCode::W}, false);
    EXPECT_EQ(gas->color.r, released.r);
    EXPECT_EQ(gas->color.a, released.a);

    // hidden while held, it comes back unpressed
    hold({KeyCode::W}, true);
    controls->gasButton->gameObject().SetActive(false);
    // Checked without running the process in between, so the released colour must be restored by
    // the deactivation itself.
    EXPECT_EQ(gas->color.a, released.a);
    hold({KeyCode::W}, false);
}

TEST_F(KeyFingers, TheWheelSchemeOfASceneWithoutAWheelKeepsTheSteeringButtons) {
    // The wheel is both hidden and dropped from the controls before the scheme is chosen, so the
    // scheme asks for a wheel that the controls do not have.
    controls->steeringWheel->gameObject().SetActive(false);
    controls->steeringWheel = nullptr;
    use(Scheme::Wheel);
    hold({KeyCode::RightArrow}, true);
    EXPECT_TRUE(controls->rightButton->gameObject().activeSelf());
    EXPECT_EQ(DriverInput::statics.steer, 1);
    hold({KeyCode::RightArrow}, false);
}

} // namespace
