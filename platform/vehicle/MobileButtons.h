#pragma once

#include "engine/core/Component.h"
#include "engine/core/OperationTable.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}
namespace platform {
class CarControlButton;
class SteeringWheel;
} // namespace platform

// The car package's on-screen driving controls. Each frame, after the controls have moved, they turn the
// buttons, the tilt or the steering wheel (as the global steering switches say) into the driver's input, and
// show the steering controls in use. The driving keys hold the buttons that have no keys of their own, turn
// the wheel and tip the tilt.
class MobileButtons : public engine::Component {
public:
    struct Statics {
        engine::Ref<MobileButtons> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<platform::CarControlButton> gasButton;
    engine::Ref<platform::CarControlButton> brakeButton;
    engine::Ref<platform::CarControlButton> leftButton;
    engine::Ref<platform::CarControlButton> rightButton;
    engine::Ref<platform::CarControlButton> handbrakeButton;
    engine::Ref<platform::SteeringWheel> steeringWheel;
    float tiltSensitivity = 2; // steer per g of sideways tilt

    // Filled once by the game: its control-scheme switch, which `ChangeController` and `Switch_Control` run.
    static void (*changeController)(MobileButtons& buttons, int index);
    static void (*switchControl)(MobileButtons& buttons);

    int control_no = 0;
    engine::Ref<engine::Image> control_Btn_Img;
    std::vector<std::string> control_img;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void ChangeController(int index);
    void Switch_Control();

    static const engine::Operations<MobileButtons> operations;

private:
    float key_steer() const;
    void show_steering_controls(bool tilt, bool wheel);
};
