/*
 * Exercises the switch between the level's main camera and the cameras mounted on the car, and the
 * moment at which the chase and orbit cameras adopt the object tagged Player. The fixture builds a
 * hub, a main camera and a car whose list starts with an empty slot 0, so a frame has to run
 * before the manager holds the main camera there. Switches are then read back from the cameras'
 * own enabled flags. The camera index is static rather than per manager, so the tests set it
 * themselves before relying on it.
 */
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "game/camera/Camera_Manager.h"
#include "game/race/Game_Manager.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarCameraOrbit.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class CameraSwitch : public ::testing::Test {
protected:
    TestProcess process;
    // Kept in the same order as the manager's list: 0 is the main camera, 1 and up are the mounted
    // ones, so shown() yields a slot number.
    std::vector<Camera*> cameras;
    Camera_Manager* manager = nullptr;

    // The level's main camera (through the hub) and `mounted` cameras on the car.
    void build(int mounted) {
        Game_Manager& hub = GameObject::Create("hub").AddComponent<Game_Manager>();
        Game_Manager::statics.instance = hub;
        GameObject& main = GameObject::Create("main camera");
        cameras.push_back(&main.AddComponent<Camera>());
        hub._MainCamera = main;
        BuildScope scope;
        GameObject& car = GameObject::Create("car");
        manager = &car.AddComponent<Camera_Manager>();
        manager->player_Cameras.emplace_back(); // slot 0: filled with the main camera when it first runs
        for (int i = 0; i < mounted; ++i) {
            cameras.push_back(&GameObject::Create("mounted", &car).AddComponent<Camera>());
            manager->player_Cameras.emplace_back(cameras.back());
        }
    }
    // Gives -1 when no camera is enabled. With several enabled it records a failure, carries on
    // and returns the last one.
    int shown() const {
        int which = -1;
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            if (cameras[i]->enabled()) {
                EXPECT_EQ(which, -1) << "two cameras shown";
                which = static_cast<int>(i);
            }
        }
        return which;
    }
};

TEST_F(CameraSwitch, CyclesThroughTheCarCamerasBackToTheMainOne) {
    build(2);
    // A leftover index beyond the three slots; the manager's first frame has to put it back to 1.
    Camera_Manager::statics.camera_NO = 7;
    process->step();
    EXPECT_EQ(Camera_Manager::statics.camera_NO, 1);
    EXPECT_EQ(manager->player_Cameras[0].get(), cameras[0]);
    std::vector<int> seen;
    // The index names the camera that the next switch will show: from 1 the presses show 1, then
    // 2, then wrap to 0 and start again.
    for (int i = 0; i < 5; ++i) {
        manager->switch_camera();
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
    // the pre-completion switch picks 2, so the next plain one comes back to the main camera
    Camera_Manager::statics.camera_NO = 2;
    manager->switch_camera();
    EXPECT_EQ(shown(), 2);
    manager->switch_camera();
    EXPECT_EQ(shown(), 0);
}

TEST_F(CameraSwitch, ASingleCameraStaysTheMainOne) {
    build(0);
    process->step();
    // With one slot, index 1 already lies past the end, so the switch falls back to slot 0 and
    // leaves the index at 1.
    Camera_Manager::statics.camera_NO = 1;
    manager->switch_camera();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(Camera_Manager::statics.camera_NO, 1);
}

TEST_F(CameraSwitch, AnEmptyListOnlySetsTheIndex) {
    Camera_Manager& empty = GameObject::Create("car").AddComponent<Camera_Manager>();
    process->step();
    Camera_Manager::statics.camera_NO = 4;
    empty.switch_camera();
    EXPECT_EQ(Camera_Manager::statics.camera_NO, 1);
}

TEST(FindPlayer, BothCamerasTakeThePlayerCarAMomentAfterTheyStart) {
    for (bool player_present : {true, false}) {
        SCOPED_TRACE(player_present);
        TestProcess process;
        GameObject& before = GameObject::Create("before");
        CarCamera& chase = GameObject::Create("chase").AddComponent<CarCamera>();
        chase.playerCar = before.transform();
        CarCameraOrbit& orbit = GameObject::Create("orbit").AddComponent<CarCameraOrbit>();
        orbit.target = before.transform();
        // Both cameras start here, before any car exists, so a lookup made only at the start would
        // miss it.
        process->step();
        // the car is spawned during the level's set-up
        if (player_present) {
            GameObject::Create("Car7").set_tag("Player");
        }
        // The lookup falls between 0.25 and 0.35 game seconds: the old target must still stand at
        // the first check and be replaced by the second.
        process->run_game_seconds(0.25);
        EXPECT_EQ(chase.playerCar.get(), &before.transform());
        process->run_game_seconds(0.1);
        const Transform* expected =
            player_present ? &GameObject::FindWithTag("Player")->transform() : &before.transform();
        EXPECT_EQ(chase.playerCar.get(), expected);
        EXPECT_EQ(orbit.target.get(), expected);
        EXPECT_EQ(process->log().contains("player car name : Car7"), player_present);
        // Searching for the bare prefix as well proves that without a player no line is logged at
        // all, not just one with another name.
        EXPECT_EQ(process->log().contains("player car name"), player_present);
    }
}

} // namespace
