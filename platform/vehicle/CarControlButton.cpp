#include "platform/vehicle/CarControlButton.h"

#include "engine/device/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/vehicle/ScreenRect.h"

namespace platform {

const engine::Operations<CarControlButton> CarControlButton::operations{
    {"Press", &CarControlButton::Press},
    {"Release", &CarControlButton::Release},
};

bool CarControlButton::touched() const {
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const ScreenRect area = ScreenRect::of(*rect);
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        const bool down =
            touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
        if (down && area.contains(touch.position)) {
            return true;
        }
    }
    return false;
}

void CarControlButton::OnDisable() {
    held_ = false;
}

} // namespace platform
