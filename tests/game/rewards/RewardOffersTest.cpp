// Every rewarded offer of a race against every way its video can go: coins, revives and trials come only
// from a video watched to the end, once, and reach the save; otherwise the offer stays on screen.
#include "content/scenes/AdObjects.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIFinder.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/rewards/gamead_manager.h"
#include "game/save/Data_Utility.h"
#include "mediation/hub/All_AdsManager.h"
#include "platform/ads/AdPlatform.h"
#include "tests/mediation/support/AdFixture.h"
#include "tests/support/TestProcess.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using platform::AdFormat;
using platform::Draw;
using Status = Game_Manager::GameStatus;

// The values index the text table in name(Offer), so a new offer needs its text at the same
// position, a case in the switch below and a place in the loop's list.
enum class Offer { Double, TimerPanel, Multiplier, Premium, Revive, TimedButton };
// Offline is the one failure that world_for() does not build: go_offline_for() brings it about in
// mid-race, after the launch has run online.
enum class Outcome { Watched, ClosedEarly, NoFill, Offline, ShowFailed };

const char* name(Offer o) {
    // Indexed by the enumerator's value, so the texts must keep the order of the enum:
    // Offer::Revive is 4 and finds "revive".
    constexpr const char* names[] = {"double coins", "timer panel video", "multiplier", "premium car",
                                     "revive",       "timed button"};
    return names[static_cast<int>(o)];
}

const char* name(Outcome o) {
    constexpr const char* names[] = {"watched", "closed early", "no fill", "offline", "show failed"};
    return names[static_cast<int>(o)];
}

// Watched and Offline get a world with default rules. The other three outcomes change the rewarded
// formats of both networks and the rewarded interstitial alike; with one left at its default, a
// video from there could still pay where the case expects nothing.
platform::AdWorld world_for(Outcome outcome) {
    platform::AdWorld world;
    // The list holds pointers, so the changes land in the local world that is returned and not in
    // copies of its rules.
    for (platform::AdRule* rule : {&world.network1.formats[AdFormat::Rewarded],
                                   &world.network1.formats[AdFormat::RewardedInterstitial],
                                   &world.network3.formats[AdFormat::Rewarded]}) {
        if (outcome == Outcome::ClosedEarly) {
            rule->viewer.action = platform::ViewerAction::CloseEarly;
        } else if (outcome == Outcome::NoFill) {
            rule->fill = Draw::never();
        } else if (outcome == Outcome::ShowFailed) {
            rule->show_fails = Draw::always();
        }
    }
    return world;
}

// The ad layer and the save store survive from "Loading"; the gameplay scenes are the game's own.
engine::ProcessOptions race_process() {
    // Loading comes first because it makes the ad objects and the save store. MainMenu stays
    // empty: the tests look at its name once it is active, not at its contents.
    engine::ProcessOptions options;
    options.scenes
        .add("Loading",
             [] {
                 content::build_ad_objects(adtest::settings());
                 content::make_object("Data_Utility").AddComponent<Data_Utility>();
             })
        .add("MainMenu", [] {})
        .add("Classic_Mode", content::build_Classic_Mode)
        .add("New_Mode", content::build_New_Mode);
    return options;
}

// Each case goes launch(), race(), then win() or fail(), and each of these waits for the state the
// next one starts from. The world lives in the fixture because both the launch and the later
// relaunch have to install the same one.
class RewardOffers : public ::testing::Test {
protected:
    // Empty until launch(), so process() and the helpers that run frames may not be used before
    // it.
    std::optional<engine::TestProcess> launched;
    platform::AdWorld world;

    engine::TestProcess& process() { return *launched; }

    // Valid once a race scene has set the instance, which race() waits for.
    Game_Manager& hub() { return *Game_Manager::statics.instance; }
    platform::AdPlatform& ads() { return platform::AdPlatform::current(); }
    void run(double seconds) { process()->run_seconds(seconds); }
    // The finder also names hidden children.
    bool shown(const char* path) {
        // An object counts as shown when it and its parents are active. A path that finds nothing
        // reads as not shown.
        const engine::GameObject* object = engine::UIFinder::FindObject(path);
        return object != nullptr && object->activeInHierarchy();
    }
    bool wait_for(const std::function<bool()>& what, double seconds = 30) {
        // The limit is turned into frames at 60 a second, so the default of 30 s allows 1800
        // frames.
        return process()->run_until(what, static_cast<int>(seconds * 60));
    }
    // The button must exist and accept the click. A failed ASSERT leaves this helper but not the
    // test that called it, so the path is logged to tell which tap it was.
    void tap(const char* path) {
        engine::Button* button = engine::UIFinder::FindButton(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->Click()) << path;
    }
    // Declining an offer may bring up an ad of its own, and the next panel is checked once that ad
    // is gone.
    void no_ad_on_screen() {
        ASSERT_TRUE(wait_for([&] { return ads().showing() == nullptr; }));
    }

    // The launch: the networks start and load, as the menu would have them.
    void launch() {
        // Ends the previous case's process before the options of the next one are built.
        launched.reset();
        launched.emplace(race_process());
        // Set before the first frame, so the scene's ad objects come up with the rules of this
        // case in place.
        ads().set_world(world);
        process()->step();
        run(1);
        All_AdsManager::statics.Instance->InitAds_onMainMenu();
        run(3);
    }

    // Career level 4 in the mountains, raced up to the start signal.
    void race() {
        // The level is held twice, as 3 counted from 0, which is also the number in objective_3
        // below, and as 4 counted from 1. All the choices are made before the scene loads.
        engine::Prefs::SetInt(kModeIndexKey, 2);
        engine::Prefs::SetInt(kCarrerLvlNoKey, 3);
        engine::Prefs::SetInt(kLevelNumberKey, 4);
        Menu_Manager::statics.modeSelectionInt = 1;
        engine::SceneManager::LoadScene("Classic_Mode");
        // The instance is tested first because hub() dereferences it, and it may still be empty in
        // the first frames after the load.
        ASSERT_TRUE(
            wait_for([&] { return Game_Manager::statics.instance && hub().player_car() != nullptr; }));
        tap("objective_3/start");
        ASSERT_TRUE(wait_for([&] { return hub().player_car()->engineRunning; }));
    }

    // The drift points are set before the status, so they are in place when the game sees the race
    // as complete. They become the race's own coins: win(1000) is worth 1000 before any video.
    void win(int drift_total) {
        hub().Totalskid_points = drift_total;
        hub().current_Status = Status::Game_Complete;
        ASSERT_TRUE(wait_for([&] { return shown("completeDialogue/showTimerWinRewardPanel"); }));
    }

    void fail() {
        hub().current_Status = Status::Game_Failed;
        ASSERT_TRUE(wait_for([&] { return shown("failedDialogue/Panel_PopupFail"); }));
    }

    // Called once the offer is up and just before its video is asked for, so that the launch, the
    // ad loading and the race are the same for every outcome.
    void go_offline_for(Outcome outcome) {
        if (outcome == Outcome::Offline) {
            engine::Device::set_internetReachability(engine::Reachability::None);
        }
    }

    // From the win's countdown panel to the multiplier, declining the double coins.
    void to_multiplier() {
        tap("showTimerWinRewardPanel/no_thanks");
        no_ad_on_screen();
        ASSERT_TRUE(shown("xmulty_panel"));
    }

    // The balance returned comes from the new launch, whose save store gets half a second to read
    // the file. The old process is gone afterwards, so whatever must be read from its memory has
    // to be read before this call.
    int saved_coins_after_relaunch() {
        process().relaunch();
        ads().set_world(world);
        run(0.5);
        return Data_Utility::statics.Total_Cash;
    }
};

// Six offers times five outcomes give 30 cases, each with its own launch. The switch plays one
// offer and sets the coins expected; the checks after it are shared.
TEST_F(RewardOffers, OnlyAVideoWatchedToTheEndPaysAndItsCoinsAreSaved) {
    constexpr int drift = 1000;
    for (Offer offer : {Offer::Double, Offer::TimerPanel, Offer::Multiplier, Offer::Premium, Offer::Revive,
                        Offer::TimedButton}) {
        for (Outcome outcome : {Outcome::Watched, Outcome::ClosedEarly, Outcome::NoFill, Outcome::Offline,
                                Outcome::ShowFailed}) {
            SCOPED_TRACE(std::string(name(offer)) + ", " + name(outcome));
            const bool paid = outcome == Outcome::Watched;
            world = world_for(outcome);
            launch();
            race();
            // Stays 0 for Revive, where the race has not been won when the coins are counted.
            int expected = 0;
            switch (offer) {
            case Offer::Double:
                win(drift);
                go_offline_for(outcome);
                run(15); // the 4 s countdown asks by itself; the multiplier comes 3 s after the reward
                // The race's 1000 are paid whatever the video does. A watched one adds twice as
                // much: 1000 + 2 * 1000 = 3000.
                expected = drift + (paid ? 2 * drift : 0);
                EXPECT_EQ(shown("showTimerWinRewardPanel"), !paid);
                break;
            case Offer::TimerPanel:
                win(drift);
                go_offline_for(outcome);
                // Tapped right after the panel opens, ahead of the countdown that asks by itself
                // in the case above.
                tap("showTimerWinRewardPanel/watch");
                run(8);
                expected = drift + (paid ? 2 * drift : 0);
                EXPECT_EQ(shown("showTimerWinRewardPanel"), !paid);
                EXPECT_EQ(shown("xmulty_panel"), paid);
                break;
            case Offer::Multiplier:
                win(drift);
                to_multiplier();
                go_offline_for(outcome);
                tap("xmulty_panel/claim");
                run(10);
                // The multiplier differs from race to race, so the sum is taken from the game's
                // own record of what it paid. The next line keeps this from being circular: the
                // record must be above 0 when the video was watched and not otherwise.
                expected = drift + gamead_manager::statics.paid.multiplier_coins;
                EXPECT_EQ(gamead_manager::statics.paid.multiplier_coins > 0, paid);
                EXPECT_EQ(shown("Panel_PopupLevelComplete"), paid);
                EXPECT_TRUE(shown("xmulty_panel")); // its steps run until it is declined
                break;
            case Offer::Premium:
                win(drift);
                to_multiplier();
                // Waits just over 5 s before declining, since tap() fails if the button is not
                // there or does not take the click.
                run(5.1);
                tap("xmulty_panel/no_thanks");
                go_offline_for(outcome);
                tap("Panel_PopupLevelComplete/try");
                run(7);
                // This offer pays with a car, so the coins stay at the race's 1000 in both
                // outcomes.
                expected = drift;
                EXPECT_EQ(shown("Panel_PopupLevelComplete"), !paid);
                break;
            case Offer::Revive:
                fail();
                go_offline_for(outcome);
                tap("Panel_PopupFail/revive");
                run(8);
                EXPECT_EQ(hub().current_Status == Status::Game_Play, paid);
                EXPECT_EQ(shown("failedDialogue"), !paid);
                EXPECT_EQ(shown("gamePlayDialogue"), paid);
                // Time must run at its normal rate again after a revive, and must not while the
                // fail dialogue is still up.
                EXPECT_EQ(engine::Time::timeScale() == 1, paid);
                break;
            case Offer::TimedButton:
                // The button comes up by itself some time into the race, so it is waited for
                // before the device goes offline.
                ASSERT_TRUE(wait_for([&] { return shown("gamePlayDialogue/TimerButton"); }));
                go_offline_for(outcome);
                tap("gamePlayDialogue/TimerButton");
                run(8);
                // A fixed sum, independent of the drift points. The race is still going on, so
                // nothing else has been paid.
                expected = paid ? 200 : 0;
                EXPECT_EQ(shown("trigger_object"), !paid);
                break;
            }
            // Noted before the relaunch and compared after it. For a watched Premium video this
            // also shows that the new car choice was saved.
            const int selected = Data_Utility::statics.Current_Player;
            // Memory is compared first and the file second, because the relaunch replaces the
            // values in memory.
            EXPECT_EQ(Data_Utility::statics.Total_Cash, expected);
            EXPECT_EQ(saved_coins_after_relaunch(), expected);
            EXPECT_EQ(Data_Utility::statics.Current_Player, selected);
        }
    }
}

TEST_F(RewardOffers, AWinTakesTheDoubleCoinsThenTheMultiplierAndARelaunchKeepsThem) {
    launch();
    race();
    win(1000);
    run(15);
    ASSERT_TRUE(shown("xmulty_panel"));
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 3000);
    tap("xmulty_panel/claim");
    run(10);
    // A copy, so that the last check can still use this race's figures after the relaunch.
    const gamead_manager::Paid paid = gamead_manager::statics.paid;
    EXPECT_GE(paid.multiplier, 2);
    EXPECT_LE(paid.multiplier, 8);
    EXPECT_EQ(paid.doubled, 2000);
    // The record lists payments in the order they were made. With a multiplier of 3 it would read
    // "double +2000 multiplier x3 +" and then the coins that multiplier gave.
    EXPECT_EQ(gamead_manager::payments(), "double +2000 multiplier x" + std::to_string(paid.multiplier) +
                                              " +" + std::to_string(paid.multiplier_coins));
    ASSERT_TRUE(shown("Panel_PopupLevelComplete"));
    run(5); // its decline comes 5 s after it opens
    tap("Panel_PopupLevelComplete/no_thanks");
    run(1);
    EXPECT_TRUE(shown("completeDialogue/next"));
    EXPECT_EQ(saved_coins_after_relaunch(), 3000 + paid.multiplier_coins);
}

TEST_F(RewardOffers, AFailRevivedByVideoGoesOnAndCanStillBeWon) {
    launch();
    race();
    fail();
    tap("Panel_PopupFail/revive");
    run(8);
    ASSERT_EQ(hub().current_Status, Status::Game_Play);
    // The whole record is compared, so a revive that also paid coins would fail here.
    EXPECT_EQ(gamead_manager::payments(), "revive used");
    hub().Totalskid_points = 1500;
    // All flags are marked as collected and the game's own check is called, so this win goes
    // through the level's rule, where win() sets the status directly.
    hub().flagCollected = hub().require_flag;
    hub().Check_Flag_Level(true);
    ASSERT_TRUE(wait_for([&] { return shown("completeDialogue/showTimerWinRewardPanel"); }));
    // The points of the race and nothing more: the revive adds no coins to the 1500.
    EXPECT_EQ(saved_coins_after_relaunch(), 1500);
}

// The trial car stays the selected car after its race and in the save; the cars owned are untouched.
TEST_F(RewardOffers, ATrialCarStaysSelectedAfterItsRace) {
    launch();
    // Copied before the trial, to be compared after the relaunch at the end.
    const std::vector<int> owned = Data_Utility::statics._Player;
    race();
    win(1000);
    to_multiplier();
    run(5.1);
    tap("xmulty_panel/no_thanks");
    tap("Panel_PopupLevelComplete/try");
    // The watched trial video leads out of the race to the menu, and the selected car is read
    // there.
    ASSERT_TRUE(wait_for([&] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }));
    const int trial = Data_Utility::statics.Current_Player;
    // A second race in the same launch, so the trial car has to survive the change of scene before
    // it is looked for on the track.
    race();
    // rfind() with position 0 tests for a prefix: it gives 0 when the name starts with car_ and
    // the trial's number, and npos otherwise.
    EXPECT_EQ(hub().current_car->name().rfind("car_" + std::to_string(trial), 0), 0u);
    hub().onMenuClick();
    ASSERT_TRUE(wait_for([&] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }));
    EXPECT_EQ(Data_Utility::statics.Current_Player, trial);
    process().relaunch();
    run(0.5);
    EXPECT_EQ(Data_Utility::statics.Current_Player, trial);
    EXPECT_EQ(Data_Utility::statics._Player, owned);
}

} // namespace
