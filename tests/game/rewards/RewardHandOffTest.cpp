/*
 * Checks that a freshly created grantReward pays what the static flags of SoundsAll or
 * Game_Manager ask for, and how long the notice dialog stays open. The outcome depends on the
 * active scene, so the hand-off tests run in an empty menu or race scene and create the objects
 * they need. Setting those objects up clears the flags, so a test steps the process first, then
 * raises flags, then hands off. Payment is measured as the change in Data_Utility's static
 * balance, not as an absolute sum.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundsAll.h"
#include "game/menu/ModeSelection.h"
#include "game/race/Game_Manager.h"
#include "game/rewards/Rewdialogmanager.h"
#include "game/rewards/grantReward.h"
#include "game/save/Data_Utility.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

ProcessOptions menu_and_race() {
    ProcessOptions options;
    options.scenes.add("MainMenu", [] {}).add("Classic_Mode", [] {});
    return options;
}

// The canvas starts hidden, so finding it active later means that ShowDialog() opened it.
Rewdialogmanager& make_notice() {
    Rewdialogmanager& dialog = GameObject::Create("notice").AddComponent<Rewdialogmanager>();
    dialog.rewardCanvas = GameObject::Create("rewardCanvas", &dialog.gameObject());
    dialog.rewardCanvas->SetActive(false);
    dialog.dialogText = GameObject::Create("text", &dialog.gameObject()).AddComponent<Text>();
    return dialog;
}

// A new component is made on each call and does its work within the one frame stepped here, so two
// calls are two separate hand-offs.
void hand_off(Process& process) {
    GameObject::Create("grantReward").AddComponent<grantReward>();
    process.step();
}

TEST(RewardHandOff, TheMenuGrantsTheFirstPendingRewardOrTheFreeCoins) {
    struct Case {
        const char* name;
        bool snow, car, level;
        int coins;        // paid by the hand-off
        int snow_videos;  // "videoforMode" after it
        bool car_pending; // the car-try flag after it
    };
    // One hand-off settles one flag: in the second case snow is used up and "videoforMode" becomes
    // 1, while the car flag stays raised. A pending flag also rules out the 200 free coins, as the
    // third case shows even though its reward cannot be shown.
    for (const Case& c : {
             Case{"no flag: the free coins", false, false, false, 200, 0, false},
             Case{"snow before the car try", true, true, false, 0, 1, true},
             Case{"level try without its screen", false, false, true, 0, 0, false},
         }) {
        SCOPED_TRACE(c.name);
        TestProcess process{menu_and_race()};
        process->step();
        Rewdialogmanager& notice = make_notice();
        GameObject::Create("SoundsAll").AddComponent<SoundsAll>();
        GameObject::Create("ModeSelection").AddComponent<ModeSelection>();
        process->step(); // their first run clears the flags, as the menu's does
        SoundsAll::statics.video_for_unlock = c.snow;
        SoundsAll::statics.for_car_unlock = c.car;
        SoundsAll::statics.for_level_unlock = c.level;
        const int before = Data_Utility::statics.Total_Cash;
        hand_off(*process);
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, c.coins);
        EXPECT_EQ(Prefs::GetInt(kVideoForModeKey), c.snow_videos);
        EXPECT_FALSE(SoundsAll::statics.video_for_unlock);
        EXPECT_EQ(SoundsAll::statics.for_car_unlock, c.car_pending);
        EXPECT_FALSE(SoundsAll::statics.for_level_unlock);
        EXPECT_EQ(notice.dialogText->text, c.coins > 0 ? "YOU HAVE GOT 200 COINS"
                                           : c.snow    ? "TRY THIS MODE"
                                                       : "");
    }
}

TEST(RewardHandOff, ARaceHandsOverDoubleCoinsBeforeTheSkipAndNothingUnasked) {
    TestProcess process{menu_and_race()};
    SceneManager::LoadScene("Classic_Mode");
    process->step();
    Game_Manager& hub = GameObject::Create("Game_Manager").AddComponent<Game_Manager>();
    process->step(); // the race's set-up clears both flags
    // These 150 points become 300 coins once double_reward is raised below. Without a flag the
    // race pays nothing, unlike the menu with its free coins.
    hub.Totalskid_points = 150;
    const int before = Data_Utility::statics.Total_Cash;
    hand_off(*process);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before);

    Game_Manager::statics.double_reward = true;
    Game_Manager::statics.Skip_this_level = true;
    hand_off(*process);
    EXPECT_EQ(Data_Utility::statics.Total_Cash - before, 300);
    EXPECT_FALSE(Game_Manager::statics.double_reward);
    EXPECT_TRUE(Game_Manager::statics.Skip_this_level);
}

TEST(RewardHandOff, WithoutItsScreenAPendingRewardIsDroppedNotKept) {
    TestProcess process{menu_and_race()};
    SceneManager::LoadScene("Classic_Mode");
    process->run_frames(2);
    // No Game_Manager object was created, so there are no points to double; the static flag can be
    // set all the same.
    Game_Manager::statics.double_reward = true;
    const int before = Data_Utility::statics.Total_Cash;
    hand_off(*process);
    EXPECT_FALSE(Game_Manager::statics.double_reward);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before);
}

// The first notice's hide is not cancelled by a newer one, and game time stands still while paused.
TEST(NoticeDialog, ASecondNoticeGoesWhenTheFirstOnesTimeRunsOut) {
    TestProcess process;
    Rewdialogmanager& notice = make_notice();
    process->step();
    // The hide is due 3 game seconds after this notice: 1 s passes before the second one, none
    // during the pause, 1.9 s more makes 2.9 with the canvas still up, and the last 0.2 s makes
    // 3.1.
    notice.ShowDialog("first");
    process->run_game_seconds(1);
    notice.ShowDialog("second");
    EXPECT_EQ(notice.dialogText->text, "second");
    Time::set_timeScale(0);
    process->run_seconds(5);
    EXPECT_TRUE(notice.rewardCanvas->activeSelf());
    Time::set_timeScale(1);
    process->run_game_seconds(1.9);
    EXPECT_TRUE(notice.rewardCanvas->activeSelf());
    process->run_game_seconds(0.2);
    EXPECT_FALSE(notice.rewardCanvas->activeSelf());
}

} // namespace
