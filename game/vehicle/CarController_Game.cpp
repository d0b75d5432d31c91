#include "engine/core/Engine.h"
#include "game/store/Store_Manager.h"
#include "platform/vehicle/CarController.h"

namespace {

// The car package starts the system's sequence rather than its own.
[[maybe_unused]] const bool start_sequence_installed = [] {
    CarController::engineStartRoutine = &CarController::StartEngine;
    return true;
}();

// A sequence cut short (its car destroyed or switched off) would block every toggle for the rest of the run.
engine::SceneLoadReset clear_on_scene_load{[] { CarController::engineStarting = false; }};

struct EngineStartingLatch {
    ~EngineStartingLatch() { CarController::engineStarting = false; }
};

void show_store_engine_button(bool shown) {
    if (engine::SceneManager::GetActiveScene().name() != "Store") {
        return;
    }
    Store_Manager* store = Store_Manager::statics.st_manager.get();
    if (store != nullptr && store->store_Engine_on_button) {
        store->store_Engine_on_button->SetActive(shown);
    }
}

} // namespace

void CarController::KillOrStartEngine() {
    if (engineStarting) {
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
    engineStarting = true;
    show_store_engine_button(false);
    PlayEngineStartSound();
    co_await engine::WaitForSeconds{1};
    engineRunning = true;
    fuelInput = 1;
    co_await engine::WaitForSeconds{1};
    show_store_engine_button(true);
    engineStarting = false;
}
