/*
 * Supplies the game's side of the car package by storing its functions in the package's static
 * hooks, through which they are then reached. Drift, crash and route-end handlers report to the
 * race hub or switch an opponent off, and do nothing while no hub exists. The engine toggle and
 * the start sequence share the static engineStarting flag: the sequence holds it, and the toggle
 * refuses to act until it is cleared. The camera and control functions write straight into the
 * component they are given.
 */
#include "game/vehicle/VehicleHooks.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/store/Store_Manager.h"
#include "game/ui/controltouch.h"
#include "mediation/common/SceneNames.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarCameraOrbit.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/MobileButtons.h"

using platform::CarSettings;

namespace {

// The player's car feeds the race's drift chain one point per sliding step.
void feed_drift(CarController& car, bool sliding) {
    Game_Manager* hub = Game_Manager::statics.instance.get();
    if (hub == nullptr || !car.isPlayer) {
        return;
    }
    if (sliding) {
        // The point is added before skid_counter runs, so the hub is called with the new total
        // already in place.
        Game_Manager::statics.skid_points += 1;
        hub->skid_counter();
    } else {
        hub->skid_zero();
    }
}

// Any car's hard hit costs the player the live chain.
void drop_chain_on_crash(CarController&, engine::Collision&) {
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        hub->skid_zero();
        hub->skid_zero_Red();
    }
}

// On classic maps 3, 4 and 5 an opponent stops at the end of its route; elsewhere it drives round again.
void stop_at_route_end(AICarController& ai) {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    const int mode = engine::Prefs::GetInt(kModeIndexKey);
    if (hub == nullptr || mode == 2) {
        return;
    }
    const int level = hub->current_level;
    // Maps 4 and 5 stop the car in every mode but 2, while map 3 does so only in mode 1. With mode
    // 0, for example, a car on map 3 keeps driving and one on map 4 stops.
    if (level == 4 || level == 5 || (level == 3 && mode == 1)) {
        ai.set_enabled(false);
    }
}

// A sequence cut short (its car destroyed or switched off) would block every toggle for the rest of the run.
engine::SceneLoadReset clear_on_scene_load{[] { CarController::statics.engineStarting = false; }};

// A local of this type lives in the routine's frame, so the flag is cleared even when the routine
// is destroyed during one of its waits.
struct EngineStartingLatch {
    ~EngineStartingLatch() { CarController::statics.engineStarting = false; }
};

void show_store_engine_button(bool shown) {
    if (engine::SceneManager::GetActiveScene().name() != scenes::Store) {
        return;
    }
    Store_Manager* store = Store_Manager::statics.st_manager.get();
    if (store != nullptr && store->store_Engine_on_button) {
        store->store_Engine_on_button->SetActive(shown);
    }
}

engine::GameObject* player_car() {
    return engine::GameObject::FindWithTag("Player");
}

} // namespace

void VehicleHooks::install() {
    CarController::driftFeed = &feed_drift;
    CarController::crashHandler = &drop_chain_on_crash;
    AICarController::routeEnd = &stop_at_route_end;
    CarController::engineToggle = &VehicleHooks::KillOrStartEngine;
    CarController::engineStartRoutine = &VehicleHooks::StartEngine;
    // Two overloads share this name; the type of the hook being assigned selects the one for its
    // camera.
    CarCamera::findPlayer = &VehicleHooks::find_player;
    CarCameraOrbit::findPlayer = &VehicleHooks::find_player;
    MobileButtons::changeController = &VehicleHooks::ChangeController;
    MobileButtons::switchControl = &VehicleHooks::Switch_Control;
}

void VehicleHooks::KillOrStartEngine(CarController& car) {
    // A toggle during the sequence would be overwritten, because StartEngine sets engineRunning
    // itself after its first wait.
    if (CarController::statics.engineStarting) {
        return;
    }
    if (car.engineRunning) {
        engine::Debug::Log("opponent in level 3 when engine is running");
        car.engineRunning = false;
        car.fuelInput = 0;
    } else {
        car.engineRunning = true;
        car.fuelInput = 1;
        engine::Debug::Log("opponent in level 3 when engine is not running");
    }
}

// The routine belongs to `car` and ends with it, so the reference holds across the waits.
engine::Routine VehicleHooks::StartEngine(CarController& car) {
    EngineStartingLatch latch;
    car.engineRunning = false;
    CarController::statics.engineStarting = true;
    show_store_engine_button(false);
    car.PlayEngineStartSound();
    // The engine stays off for the first second, while the sound plays, and the store button
    // returns one second after the engine is on, two seconds in all.
    co_await engine::WaitForSeconds{1};
    car.engineRunning = true;
    car.fuelInput = 1;
    co_await engine::WaitForSeconds{1};
    show_store_engine_button(true);
    CarController::statics.engineStarting = false;
}

void VehicleHooks::find_player(CarCamera& camera) {
    engine::GameObject* player = player_car();
    // With no tagged object in the scene the camera keeps the target it had.
    if (player == nullptr) {
        return;
    }
    camera.playerCar = player->transform();
    engine::Debug::Log("player car name : " + player->name());
}

void VehicleHooks::find_player(CarCameraOrbit& camera) {
    if (engine::GameObject* player = player_car()) {
        camera.target = player->transform();
    }
}

void VehicleHooks::ChangeController(MobileButtons& buttons, int index) {
    engine::Prefs::SetInt(kControlKey, index);
    if (index < 0 || index > 2) {
        return;
    }
    // Both flags are rewritten on each change, so at most one is on: index 0 clears both, 1
    // selects the accelerometer and 2 the steering wheel.
    CarSettings::statics.useAccelerometerForSteering = index == 1;
    CarSettings::statics.useSteeringWheelForSteering = index == 2;
    const auto picture = static_cast<std::size_t>(index);
    // The picture list may hold fewer than three entries; the steering choice then still applies
    // and the button keeps its old picture.
    if (buttons.control_Btn_Img && picture < buttons.control_img.size()) {
        buttons.control_Btn_Img->sprite = buttons.control_img[picture];
    }
}

void VehicleHooks::Switch_Control(MobileButtons& buttons) {
    engine::Prefs::SetInt(kSwitchKey, buttons.control_no);
    buttons.ChangeController(buttons.control_no);
}
