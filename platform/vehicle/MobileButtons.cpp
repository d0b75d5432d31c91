/*
 * Feeds DriverInput from the on-screen controls. Start gives the buttons their default keys, then
 * each LateUpdate picks one steering source out of tilt, wheel and buttons, shows the controls
 * that go with it, and overwrites all four shared inputs. Changes of control scheme are passed on
 * to two function pointers; while these are null, the matching operations do nothing.
 */
#include "platform/vehicle/MobileButtons.h"

#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/DrivingKeys.h"
#include "platform/vehicle/SteeringWheel.h"

#include <utility>

engine::ProcessStatics<MobileButtons::Statics> MobileButtons::statics;

using platform::CarControlButton;
using platform::CarSettings;
using platform::DriverInput;
using platform::DrivingKeys;

namespace {

// A missing, inactive or disabled button counts as released.
float pressed(const engine::Ref<CarControlButton>& button) {
    const CarControlButton* b = button.get();
    return b != nullptr && b->isActiveAndEnabled() && b->pressed() ? 1.0f : 0.0f;
}

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    // This runs every frame, so SetActive is called only when the state really changes.
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

} // namespace

void (*MobileButtons::changeController)(MobileButtons&, int) = nullptr;
void (*MobileButtons::switchControl)(MobileButtons&) = nullptr;

const engine::Operations<MobileButtons> MobileButtons::operations{
    {"ChangeController", &MobileButtons::ChangeController},
    {"Switch_Control", &MobileButtons::Switch_Control},
};

void MobileButtons::Awake() {
    statics.instance = this;
}

void MobileButtons::ChangeController(int index) {
    if (changeController != nullptr) {
        changeController(*this, index);
    }
}

void MobileButtons::Switch_Control() {
    if (switchControl != nullptr) {
        switchControl(*this);
    }
}

void MobileButtons::Start() {
    for (auto [button, keys] : {std::pair{&gasButton, DrivingKeys::gas()},
                                {&brakeButton, DrivingKeys::brake()},
                                {&leftButton, DrivingKeys::left()},
                                {&rightButton, DrivingKeys::right()},
                                {&handbrakeButton, DrivingKeys::handbrake()}}) {
        // Keys already set on a button are kept; only an empty list gets the defaults.
        if (*button && (*button)->keys.empty()) {
            (*button)->keys = std::move(keys);
        }
    }
}

void MobileButtons::LateUpdate() {
    // Tilt wins when both switches are on, since the wheel is used only without it.
    const bool tilt = CarSettings::statics.useAccelerometerForSteering;
    // a scheme whose wheel the scene lacks keeps the steering buttons, so the car can still be steered
    const bool wheel = CarSettings::statics.useSteeringWheelForSteering && !tilt && steeringWheel;
    // Visibility is settled before the buttons are read, because an inactive button reads as
    // released.
    show_steering_controls(tilt, wheel);
    DriverInput::statics.throttle = pressed(gasButton);
    DriverInput::statics.brake = pressed(brakeButton);
    DriverInput::statics.handbrake = pressed(handbrakeButton);
    if (tilt) {
        // a steering key tips the phone all the way to its side
        const float tilted = engine::Input::acceleration().x * tiltSensitivity + key_steer();
        // Tilt and key are summed before the clamp: 0.3 g at sensitivity 2 gives 0.6, and a held
        // right key makes it 1.6, cut to 1.
        DriverInput::statics.steer = engine::Mathf::Clamp(tilted, -1.0f, 1.0f);
    } else if (wheel) {
        DriverInput::statics.steer = steeringWheel ? steeringWheel->input() : 0.0f;
    } else {
        // Pressing both buttons cancels out to straight ahead.
        DriverInput::statics.steer = pressed(rightButton) - pressed(leftButton);
    }
}

// Reads the keys listed on the steering buttons instead of the buttons' pressed state, which is
// zero while tilt steering hides them. A missing button adds no keys.
float MobileButtons::key_steer() const {
    const std::vector<engine::KeyCode> none;
    return DrivingKeys::steer(leftButton ? leftButton->keys : none, rightButton ? rightButton->keys : none);
}

void MobileButtons::show_steering_controls(bool tilt, bool wheel) {
    const bool buttons = !tilt && !wheel;
    for (const engine::Ref<CarControlButton>* button : {&leftButton, &rightButton}) {
        if (*button) {
            show(&(*button)->gameObject(), buttons);
        }
    }
    if (steeringWheel) {
        show(&steeringWheel->gameObject(), wheel);
    }
}

void MobileButtons::OnDisable() {
    // The inputs are shared statics that outlive this component, so without the reset the last
    // throttle or steer would stay in force.
    DriverInput::clear();
}
