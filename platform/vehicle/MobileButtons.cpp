#include "platform/vehicle/MobileButtons.h"

#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/SteeringWheel.h"

engine::ProcessStatics<MobileButtons::Statics> MobileButtons::statics;

using platform::CarControlButton;
using platform::CarSettings;
using platform::DriverInput;

namespace {

float pressed(const engine::Ref<CarControlButton>& button) {
    const CarControlButton* b = button.get();
    return b != nullptr && b->isActiveAndEnabled() && b->pressed() ? 1.0f : 0.0f;
}

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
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

void MobileButtons::LateUpdate() {
    const bool tilt = CarSettings::statics.useAccelerometerForSteering;
    const bool wheel = CarSettings::statics.useSteeringWheelForSteering && !tilt;
    show_steering_controls(tilt, wheel);
    DriverInput::statics.throttle = pressed(gasButton);
    DriverInput::statics.brake = pressed(brakeButton);
    DriverInput::statics.handbrake = pressed(handbrakeButton);
    if (tilt) {
        DriverInput::statics.steer =
            engine::Mathf::Clamp(engine::Input::acceleration().x * tiltSensitivity, -1.0f, 1.0f);
    } else if (wheel) {
        DriverInput::statics.steer = steeringWheel ? steeringWheel->input() : 0.0f;
    } else {
        DriverInput::statics.steer = pressed(rightButton) - pressed(leftButton);
    }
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
    DriverInput::clear();
}
