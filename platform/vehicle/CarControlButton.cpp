/*
 * Tests whether a finger or a driving key holds an on-screen button, and darkens the button's
 * image while it is pressed. Update passes the pressed state to show_pressed each frame, which
 * remembers the state last painted and the colour to put back.
 */
#include "platform/vehicle/CarControlButton.h"

#include "engine/device/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/vehicle/DrivingKeys.h"
#include "platform/vehicle/ScreenRect.h"

#include <algorithm>

namespace platform {

namespace {

constexpr float pressed_shade = 0.75f;
constexpr float pressed_alpha = 0.6f;

} // namespace

const engine::Operations<CarControlButton> CarControlButton::operations{
    {"Press", &CarControlButton::Press},
    {"Release", &CarControlButton::Release},
};

bool CarControlButton::touched() const {
    // most frames have no finger down: skip finding and measuring the rect then
    if (engine::Input::touchCount() == 0) {
        return false;
    }
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const ScreenRect area = ScreenRect::of(*rect);
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // A lifted or cancelled finger can still be listed for a frame, and must not hold the
        // button.
        const bool down =
            touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
        if (down && area.contains(touch.position)) {
            return true;
        }
    }
    return false;
}

bool CarControlButton::key_held() const {
    return DrivingKeys::any_held(keys);
}

engine::Color CarControlButton::pressed_look(engine::Color released) {
    // Alpha is raised to at least 0.6 so a faint button still shows its press: red 0.8 with alpha
    // 0.2 becomes 0.6 and 0.6, while alpha 1 stays.
    return {released.r * pressed_shade, released.g * pressed_shade, released.b * pressed_shade,
            std::max(released.a, pressed_alpha)};
}

void CarControlButton::Update() {
    show_pressed(pressed());
}

// Only a change of state repaints the image, so a colour given to it in between is kept.
void CarControlButton::show_pressed(bool pressed) {
    if (pressed == shown_pressed_) {
        return;
    }
    engine::Image* image = GetComponent<engine::Image>();
    if (image == nullptr) {
        // The shown state is left unchanged, so the repaint is tried again once there is an image.
        return;
    }
    if (pressed) {
        released_color_ = image->color;
        image->color = pressed_look(released_color_);
    } else {
        image->color = released_color_;
    }
    shown_pressed_ = pressed;
}

// Update does not run while disabled, so the release is painted here; otherwise the image would
// stay dark.
void CarControlButton::OnDisable() {
    held_ = false;
    show_pressed(false);
}

} // namespace platform
