/*
 * Checks that a relaunch puts static state back to the values it has when a process starts. Each
 * family pairs a function that spoils the statics with one that checks them, and the single test
 * at the end runs a relaunch between the two. A static member added to one of these classes needs
 * a line in both functions, or a value left over from the launch before would go unnoticed.
 */
#include "game/boot/Loading_Level.h"
#include "game/camera/Camera_Manager.h"
#include "game/save/Data_Utility.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/network3/IS_AdsManager.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/DriverInput.h"
#include "tests/support/TestProcess.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::CarSettings;
using platform::DriverInput;

// Each family's statics changed in every member while the first launch runs, then checked after a relaunch.
struct Family {
    const char* name;
    // The holder is an object of the first launch, for families whose statics point at a
    // component.
    std::function<void(engine::GameObject& holder)> change;
    // Takes no holder: that object belonged to the launch that has ended.
    std::function<void()> expect_fresh;
};

const Family kFamilies[] = {
    {"save store",
     [](engine::GameObject& holder) {
         auto& s = Data_Utility::statics;
         // A static pointing into the first launch would outlive its component, so it has to be
         // emptied as well.
         s.instance = &holder.AddComponent<Data_Utility>();
         s._Player = {1, 1};
         s.Current_Player = 3;
         s._PlayerDrift = {2};
         s.PlayerCurrentDrift = 2;
         s._Level = {1, 1, 1};
         s._Current_Level = 4;
         s.Total_Cash = 900;
         s.unsaved_changes_ = true;
     },
     [] {
         const auto& s = Data_Utility::statics;
         EXPECT_FALSE(s.instance);
         EXPECT_TRUE(s._Player.empty() && s._PlayerDrift.empty() && s._Level.empty());
         // One sum stands for four checks. The values set above are all positive, so they cannot
         // cancel out: a leftover Current_Player alone would give 3.
         EXPECT_EQ(s.Current_Player + s.PlayerCurrentDrift + s._Current_Level + s.Total_Cash, 0);
         EXPECT_FALSE(s.unsaved_changes_);
     }},
    {"ad hub and networks",
     [](engine::GameObject& holder) {
         auto& hub = All_AdsManager::statics;
         hub._AllAdsGamePlay = hub.DailyRewardCheck = hub._splashInterstitial = true;
         hub._AdShownCheckForAppOpen = hub.bannerIsshowing = true;
         hub._isInitialized = true;
         hub.Instance = &holder.AddComponent<All_AdsManager>();
         Applovin_AdsManager::statics.Instance = &holder.AddComponent<Applovin_AdsManager>();
         Applovin_AdsManager::statics._isInitialized = false;
         IS_AdsManager::statics.Instance = &holder.AddComponent<IS_AdsManager>();
         IS_AdsManager::statics._isInitialized = true;
     },
     [] {
         const auto& hub = All_AdsManager::statics;
         EXPECT_FALSE(hub._AllAdsGamePlay || hub.DailyRewardCheck || hub._splashInterstitial ||
                      hub._AdShownCheckForAppOpen || hub.bannerIsshowing);
         // The start value is "not set", which is a different state from false, so the test asks
         // for the presence of a value.
         EXPECT_FALSE(hub._isInitialized.has_value());
         EXPECT_FALSE(hub.Instance);
         EXPECT_FALSE(Applovin_AdsManager::statics.Instance || IS_AdsManager::statics.Instance);
         EXPECT_FALSE(Applovin_AdsManager::statics._isInitialized || IS_AdsManager::statics._isInitialized);
     }},
    {"car package",
     [](engine::GameObject& holder) {
         CarController::statics.engineStarting = true;
         CarController::statics.instance = &CarController::Assemble(holder, {});
         DriverInput::statics.throttle = DriverInput::statics.brake = 1;
         DriverInput::statics.handbrake = DriverInput::statics.steer = 1;
         CarSettings::statics.useAccelerometerForSteering = CarSettings::statics.useSteeringWheelForSteering =
             true;
     },
     [] {
         EXPECT_FALSE(CarController::statics.engineStarting || CarController::statics.instance);
         const auto& input = DriverInput::statics;
         EXPECT_EQ(input.throttle + input.brake + input.handbrake + input.steer, 0);
         EXPECT_FALSE(CarSettings::statics.useAccelerometerForSteering ||
                      CarSettings::statics.useSteeringWheelForSteering);
     }},
    {"boot and cameras",
     [](engine::GameObject&) {
         // This one starts as true, so false is the value that shows a change.
         Loading_Level::statics.isInterstitial = false;
         // The start value is 1, so setting everything to zero would not count as a reset.
         Camera_Manager::statics.camera_NO = 4;
     },
     [] {
         EXPECT_TRUE(Loading_Level::statics.isInterstitial);
         EXPECT_EQ(Camera_Manager::statics.camera_NO, 1);
     }},
};

TEST(StaticsRelaunch, EveryMemberIsBackToItsProcessStartValue) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        // A new process for each family, so that a failure in one does not carry over into the
        // next.
        engine::TestProcess p;
        // Runs without a step: the process is already launched once it is built, and objects can
        // be created at once.
        family.change(engine::GameObject::Create("Holder"));
        p.relaunch();
        family.expect_fresh();
    }
}

} // namespace
