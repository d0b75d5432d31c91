#pragma once

#include "engine/core/Routine.h"

#include <string_view>

// The scheme last chosen with a control-switch button; nothing reads it back.
inline constexpr std::string_view kSwitchKey = "switch";

class CarCamera;
class CarCameraOrbit;
class CarController;
class MobileButtons;

// The game's own steps of the car package: the engine toggle and start sequence, the cameras' lookup of the
// player's car and the control-scheme switch. The package runs them through its hooks once they are
// installed.
class VehicleHooks {
public:
    static void install();

    static void KillOrStartEngine(CarController& car);
    static engine::Routine StartEngine(CarController& car);
    static void find_player(CarCamera& camera);
    static void find_player(CarCameraOrbit& camera);
    static void ChangeController(MobileButtons& buttons, int index);
    static void Switch_Control(MobileButtons& buttons);
};
