#include "engine/core/Engine.h"
#include "game/boot/SceneNames.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/store/Store_Manager.h"
#include "platform/vehicle/AICarController.h"
#include "platform/vehicle/CarController.h"

namespace {

// The car package starts the system's sequence rather than its own.
[[maybe_unused]] const bool start_sequence_installed = [] {
    CarController::engineStartRoutine = &CarController::StartEngine;
    return true;
}();

// The player's car feeds the race's drift chain one point per sliding step.
void feed_drift(CarController& car, bool sliding) {
    Game_Manager* hub = Game_Manager::statics.instance.get();
    if (hub == nullptr || !car.isPlayer) {
        return;
    }
    if (sliding) {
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
    if (level == 4 || level == 5 || (level == 3 && mode == 1)) {
        ai.set_enabled(false);
    }
}

// The car package runs the game's steps through these hooks (this file is always linked: it defines the
// engine toggle).
[[maybe_unused]] const bool race_hooks_installed = [] {
    CarController::driftFeed = &feed_drift;
    CarController::crashHandler = &drop_chain_on_crash;
    AICarController::routeEnd = &stop_at_route_end;
    return true;
}();

// A sequence cut short (its car destroyed or switched off) would block every toggle for the rest of the run.
engine::SceneLoadReset clear_on_scene_load{[] { CarController::statics.engineStarting = false; }};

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

} // namespace

void CarController::KillOrStartEngine() {
    if (statics.engineStarting) {
        return;
    }
    if (engineRunning) {
        engine::Debug::Log("opponent in level 3 when engine is running");
        engineRunning = false;
        fuelInput = 0;
    } else {
        engineRunning = true;
        fuelInput = 1;
        engine::Debug::Log("opponent in level 3 when engine is not running");
    }
}

engine::Routine CarController::StartEngine() {
    EngineStartingLatch latch;
    engineRunning = false;
    statics.engineStarting = true;
    show_store_engine_button(false);
    PlayEngineStartSound();
    co_await engine::WaitForSeconds{1};
    engineRunning = true;
    fuelInput = 1;
    co_await engine::WaitForSeconds{1};
    show_store_engine_button(true);
    statics.engineStarting = false;
}
