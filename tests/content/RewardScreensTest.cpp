/*
 * Builds the reward screens from content data under one canvas and tests them through their
 * buttons, with no game scene around them. The first test checks the wiring: a button's binding
 * names its target and operation as data, and the operation must exist in the target type's table.
 * The second clicks the built buttons and follows the coins into the shared `Data_Utility`
 * statics, then through a relaunch.
 */
#include "content/scenes/RewardScreens.h"

#include "content/ContentData.h"
#include "content/scenes/SceneKit.h"
#include "engine/ui/Button.h"
#include "game/rewards/DailyRewardsInterface.h"
#include "game/rewards/SlideSpinManager.h"
#include "platform/dailyrewards/DailyRewards.h"
#include "tests/game/rewards/RewardsFixture.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace engine;

namespace {

const platform::dailyrewards::DailyRewardsSettings& daily_data() {
    return content::ContentData::embedded()->daily_rewards;
}

TEST(RewardScreens, EveryButtonRunsAnOperationOfItsTarget) {
    rewardstest::RewardsFixture f;
    GameObject& canvas = GameObject::Create("Canvas");
    content::build_prize_wheel(canvas);
    content::build_slide_spin(canvas);
    content::build_daily_rewards(canvas, content::make_object("Panel", &canvas), daily_data());
    int bound = 0;
    for (Button* button : canvas.GetComponentsInChildren<Button>(true)) {
        for (const auto& binding : button->onClick.bindings()) {
            ASSERT_TRUE(binding.target);
            const OperationTable* table = binding.target->componentType().operations;
            // Stops the test here on a null table, since the next check calls through it.
            ASSERT_NE(table, nullptr) << button->name();
            EXPECT_NE(table->find(binding.operation), nullptr) << button->name() << ": " << binding.operation;
            ++bound;
        }
    }
    // Without this floor the test would pass on screens that had no bindings at all, because the
    // loops would check nothing.
    EXPECT_GE(bound, 5);
}

// The menu's panels as built: a watched video on each coin game and a claim land in the save.
TEST(RewardScreens, TheBuiltScreensPayIntoTheSave) {
    rewardstest::RewardsFixture f;
    // Noon UTC on day 20,000 after the epoch. The clock is set before the daily panel is built, so
    // the reward on offer does not depend on the day the test runs.
    f.p().device().set_now(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20'000 + 12)));
    const int before = Data_Utility::statics.Total_Cash;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& slide = content::build_slide_spin(canvas);
    GameObject& panel = content::make_object("DailyRewardPanel", &canvas);
    GameObject& daily = content::build_daily_rewards(canvas, panel, daily_data());
    slide.SetActive(true);
    f.run(0.1);
    auto& kit = *daily.GetComponent<platform::dailyrewards::DailyRewards>();
    EXPECT_EQ(kit.rewards.size(), 7u);
    EXPECT_EQ(kit.availableReward, 1);
    daily.GetComponent<DailyRewardsInterface>()->open_daily_reward();
    ASSERT_TRUE(panel.transform().Find("Claim")->gameObject().GetComponent<Button>()->Click());
    ASSERT_TRUE(slide.transform().Find("Spin")->gameObject().GetComponent<Button>()->Click());
    auto& reel = *slide.GetComponent<SlideSpinManager>();
    ASSERT_TRUE(f.p().run_until(
        [&] { return slide.transform().Find("RewardDialog")->gameObject().activeSelf(); }, 60 * 15));
    // The claim's share is 100 and the rest is the reel's prize, read once the dialog shows: a
    // prize of 50 must raise the cash by 150.
    const int paid = 100 + reel.prize();
    EXPECT_GT(reel.prize(), 0);
    EXPECT_EQ(Data_Utility::statics.Total_Cash - before, paid);
    f.relaunch();
    EXPECT_EQ(Data_Utility::statics.Total_Cash - before, paid);
}

} // namespace
