/*
 * Drives a car's engine through its two ways of starting: the immediate toggle and the timed
 * sequence. The sequence raises a flag shared by all cars, turns the engine on after about 1 s and
 * lowers the flag after about 2 s. While the flag is up, toggles on other cars do nothing, so it
 * has to come down however the sequence ends. Each case runs in a TestProcess of its own.
 */
#include "engine/core/Engine.h"
#include "game/store/Store_Manager.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

CarController& make_car(const char* name) {
    GameObject& go = GameObject::Create(name);
    return go.AddComponent<CarController>();
}

// Both scenes build nothing, so the tests make their own objects. When first is "Other", that name
// is added twice with the same empty content.
ProcessOptions scenes(const char* first) {
    ProcessOptions options;
    options.scenes.add(first, [] {}).add("Other", [] {});
    return options;
}

TEST(EngineToggle, SwitchesAtOnceBothWays) {
    TestProcess process;
    CarController& car = make_car("car");
    car.KillOrStartEngine();
    EXPECT_TRUE(car.engineRunning);
    EXPECT_EQ(car.fuelInput, 1);
    // The message names the state before the toggle. The two texts differ by "not", so neither
    // check can be met by the other's line.
    EXPECT_TRUE(process->log().contains("opponent in level 3 when engine is not running"));
    car.KillOrStartEngine();
    EXPECT_FALSE(car.engineRunning);
    EXPECT_EQ(car.fuelInput, 0);
    EXPECT_TRUE(process->log().contains("opponent in level 3 when engine is running"));
}

TEST(EngineToggle, IgnoredWhileAnyCarStartsItsEngineThenWorksAtOnce) {
    TestProcess process;
    CarController& starting = make_car("starting");
    CarController& other = make_car("other");
    starting.StartEngineSequence();
    EXPECT_TRUE(CarController::statics.engineStarting);
    EXPECT_FALSE(starting.engineRunning);
    process->run_game_seconds(1.5);
    EXPECT_TRUE(starting.engineRunning); // on after the first second
    EXPECT_EQ(starting.fuelInput, 1);
    // At 1.5 s the starting car already runs, but its sequence has not ended, so the toggle on the
    // other car is dropped and not kept for later.
    other.KillOrStartEngine();
    EXPECT_FALSE(other.engineRunning);
    process->run_game_seconds(0.6);
    EXPECT_FALSE(CarController::statics.engineStarting);
    other.KillOrStartEngine();
    EXPECT_TRUE(other.engineRunning);
    EXPECT_EQ(other.fuelInput, 1);
}

TEST(EngineStart, HidesTheStoreEngineButtonOnlyInTheStoreScene) {
    for (const char* scene : {"Store", "Other"}) {
        SCOPED_TRACE(scene);
        TestProcess process{scenes(scene)};
        // The start scene has to be in place before the sequence begins, because its name decides
        // whether the button is hidden.
        process->step();
        GameObject& store = GameObject::Create("store");
        Store_Manager& manager = store.AddComponent<Store_Manager>();
        manager.store_Engine_on_button = &GameObject::Create("engine button");
        // The car is given no reference to the manager, so this static must be set before the
        // sequence starts.
        Store_Manager::statics.st_manager = manager;
        CarController& car = make_car("car");
        car.StartEngineSequence();
        const bool in_store = std::string(scene) == "Store";
        EXPECT_EQ(manager.store_Engine_on_button->activeSelf(), !in_store);
        // The checks at 1.9 s and 2.1 s enclose the end of the sequence, when the button returns
        // together with the flag's release.
        process->run_game_seconds(1.9);
        EXPECT_EQ(manager.store_Engine_on_button->activeSelf(), !in_store);
        process->run_game_seconds(0.2);
        EXPECT_TRUE(manager.store_Engine_on_button->activeSelf());
        EXPECT_FALSE(CarController::statics.engineStarting);
    }
}

// DECISIONS M12: a sequence that cannot finish must not leave every later toggle ignored.
TEST(EngineStart, CutShortItClearsTheSharedFlag) {
    enum class Cut { Destroy, Deactivate, SceneLoad };
    for (Cut cut : {Cut::Destroy, Cut::Deactivate, Cut::SceneLoad}) {
        SCOPED_TRACE(static_cast<int>(cut));
        TestProcess process{scenes("Other")};
        process->step();
        CarController& car = make_car("car");
        if (cut == Cut::SceneLoad) {
            // Kept across the load, the car is not destroyed by it, so this case differs from
            // Destroy: the load itself has to end the sequence.
            Object::DontDestroyOnLoad(car.gameObject());
        }
        car.StartEngineSequence();
        process->run_game_seconds(0.5);
        // Proves the cut falls inside the sequence; otherwise the check for a lowered flag below
        // would pass without testing anything.
        ASSERT_TRUE(CarController::statics.engineStarting);
        switch (cut) {
        case Cut::Destroy:
            Object::Destroy(car.gameObject());
            break;
        case Cut::Deactivate:
            car.gameObject().SetActive(false);
            break;
        case Cut::SceneLoad:
            SceneManager::LoadScene("Other");
            break;
        }
        // Destruction and scene loads are requested above and take effect as frames run, so frames
        // must pass before the flag is read.
        process->step();
        process->step();
        EXPECT_FALSE(CarController::statics.engineStarting);
        // A new car is used because the first may be destroyed or inactive, and because the flag
        // would block any car's toggle.
        CarController& later = make_car("later");
        later.KillOrStartEngine();
        EXPECT_TRUE(later.engineRunning);
    }
}

} // namespace
