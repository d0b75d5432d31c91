/*
 * Applies a chosen control scheme: stores its number, sets the two steering flags and swaps the
 * button's picture. `Switch_Control` takes the number from `control_no` and goes through
 * `ChangeController`, so both ways in have the same effect.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/ui/controltouch.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/MobileButtons.h"

using platform::CarSettings;

const engine::Operations<MobileButtons> MobileButtons::operations{
    {"ChangeController", &MobileButtons::ChangeController},
    {"Switch_Control", &MobileButtons::Switch_Control},
};

void MobileButtons::Awake() {
    statics.instance = this;
}

void MobileButtons::ChangeController(int index) {
    engine::Prefs::SetInt(kControlKey, index);
    if (index < 0 || index > 2) {
        return;
    }
    // At most one flag is set: index 1 sets the first, 2 the second, and 0 clears both, which
    // stands for the touch buttons.
    CarSettings::statics.useAccelerometerForSteering = index == 1;
    CarSettings::statics.useSteeringWheelForSteering = index == 2;
    const auto picture = static_cast<std::size_t>(index);
    // A list with fewer pictures than schemes leaves the old picture in place.
    if (control_Btn_Img && picture < control_img.size()) {
        control_Btn_Img->sprite = control_img[picture];
    }
}

void MobileButtons::Switch_Control() {
    engine::Prefs::SetInt("switch", control_no);
    ChangeController(control_no);
}
