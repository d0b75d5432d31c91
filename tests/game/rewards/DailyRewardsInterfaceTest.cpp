/*
 * Runs the daily reward panel against a clock the tests set, and checks coins, tiles, countdown
 * and buttons. make_panel builds the kit and its interface on one object; a test then runs a
 * moment, opens the panel and clicks as a player would. Coins are compared with the amount held at
 * the start, and again after a relaunch to show that they were saved. A relaunch ends the panel's
 * objects, so a test that goes on using a panel makes a new one.
 */
#include "game/rewards/DailyRewardsInterface.h"

#include "tests/game/rewards/RewardsFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace rewardstest;
using platform::dailyrewards::DailyRewards;
using platform::dailyrewards::DailyRewardUI;

namespace {

constexpr std::int64_t day = 86'400;
// Noon of day 20,000 since the epoch, in seconds. The next midnight is day / 2 = 43,200 s later,
// which gives the 12:00:00 countdown.
constexpr std::int64_t noon = 20'000 * day + day / 2;

// Plain pointers to objects the process owns; they are of use only until the next relaunch.
struct Panel {
    DailyRewardsInterface* ui;
    DailyRewards* kit;
    GameObject* panel;
    GameObject* reward_panel;
    GameObject* debug_panel;
    Button* claim;
    Button* close;
    Button* double_reward;
    Button* next_day;
    Button* daily_button;
    Text* reward_text;
    Text* due;
    std::vector<DailyRewardUI*> tiles;
};

Button& button(const char* name, GameObject& parent) {
    return GameObject::Create(name, &parent).AddComponent<Button>();
}

Panel make_panel(std::vector<platform::dailyrewards::DailyReward> rewards, bool debug = false) {
    // The scope stays open to the end of the function, so the rewards and all references are in
    // place before it closes.
    BuildScope build;
    GameObject& object = GameObject::Create("DailyRewards");
    Panel s{};
    s.kit = &object.AddComponent<DailyRewards>();
    s.kit->rewards = std::move(rewards);
    s.ui = &object.AddComponent<DailyRewardsInterface>();
    s.ui->isDebug = debug;
    s.panel = &GameObject::Create("Panel", &object);
    s.reward_panel = &GameObject::Create("RewardPanel", s.panel);
    s.reward_panel->SetActive(false);
    s.debug_panel = &GameObject::Create("Debug", s.panel);
    s.claim = &button("Claim", *s.panel);
    s.close = &button("Close", *s.panel);
    s.double_reward = &button("Double", *s.reward_panel);
    s.next_day = &button("NextDay", *s.debug_panel);
    s.daily_button = &button("DailyButton", object);
    s.reward_text = &GameObject::Create("RewardText", s.reward_panel).AddComponent<Text>();
    s.due = &GameObject::Create("Due", s.panel).AddComponent<Text>();
    s.ui->dailyRewardPanel = *s.panel;
    s.ui->panelReward = *s.reward_panel;
    s.ui->panelDebug = *s.debug_panel;
    s.ui->buttonClaim = s.claim;
    s.ui->buttonClose = s.close;
    s.ui->buttonCloseReward = &button("CloseReward", *s.reward_panel);
    s.ui->buttonDoubleReward = s.double_reward;
    s.ui->buttonAdvanceDay = s.next_day;
    s.ui->dail_reward_btn = s.daily_button->gameObject();
    s.ui->textReward = s.reward_text;
    s.ui->textTimeDue = s.due;
    // One tile for each reward, with days counted from 1: tiles[0] is day 1. An empty reward list
    // gives no tiles.
    for (int d = 1; d <= static_cast<int>(s.kit->rewards.size()); ++d) {
        auto& tile = GameObject::Create("Day", s.panel).AddComponent<DailyRewardUI>();
        tile.day = d;
        s.ui->dailyRewardsUI.emplace_back(tile);
        s.tiles.push_back(&tile);
    }
    return s;
}

std::vector<platform::dailyrewards::DailyReward> coins_week() {
    std::vector<platform::dailyrewards::DailyReward> week;
    for (int d = 1; d <= 7; ++d) {
        // Day d pays 100 * d, so the first two days together bring 300.
        week.push_back({100 * d, "Coins", "coins" + std::to_string(d)});
    }
    return week;
}

void set_clock(Process& p, std::int64_t seconds) {
    p.device().set_now(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
}

// The claim saves its coins at once; its video adds twice the day, so 100 + 200 for day 1.
TEST(DailyRewardsInterface, AClaimAndItsDoubleRewardAreInTheSaveAfterARelaunch) {
    // The claim must keep its 100 coins however the video ends; the fixture's paid() tells which
    // endings also earn the double.
    for (Video video : {Video::Watched, Video::ClosedEarly, Video::NoFill, Video::Offline}) {
        SCOPED_TRACE(name(video));
        RewardsFixture f(video);
        set_clock(f.p(), noon);
        const int before = Data_Utility::statics.Total_Cash;
        Panel s = make_panel(coins_week());
        f.run(0.1);
        s.ui->open_daily_reward();
        EXPECT_TRUE(s.claim->gameObject().activeSelf());
        EXPECT_EQ(s.tiles[0]->state, DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE);
        EXPECT_EQ(s.due->text, "Claim Reward!");
        ASSERT_TRUE(s.claim->Click());
        EXPECT_EQ(s.reward_text->text, "You got 100 Coins!");
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, 100);
        f.before_show();
        s.double_reward->Click();
        f.run(8.0);
        const int expected = f.paid() ? 300 : 100;
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, expected);
        // A paid double closes the panel, while any other ending leaves it open.
        EXPECT_EQ(s.panel->activeSelf(), !f.paid());
        EXPECT_FALSE(s.claim->gameObject().activeSelf());
        EXPECT_EQ(s.tiles[0]->state, DailyRewardUI::DailyRewardState::CLAIMED);
        EXPECT_EQ(s.due->text, "12:00:00");
        f.relaunch();
        EXPECT_EQ(Data_Utility::statics.Total_Cash - before, expected);
    }
}

// The next day opens at local midnight, across a relaunch; a clock set back never pays a day twice.
TEST(DailyRewardsInterface, DaysOpenAtMidnightAndNeverTwice) {
    RewardsFixture f;
    set_clock(f.p(), noon);
    const int before = Data_Utility::statics.Total_Cash;
    Panel s = make_panel(coins_week());
    f.run(0.1);
    s.ui->open_daily_reward();
    ASSERT_TRUE(s.claim->Click());
    f.relaunch();
    // Three days back from noon, the kept midnight is 3 * 24 + 12 = 84 hours away.
    set_clock(f.p(), noon - 3 * day);
    s = make_panel(coins_week());
    f.run(0.1);
    s.ui->open_daily_reward();
    EXPECT_FALSE(s.claim->gameObject().activeSelf());
    EXPECT_FALSE(s.claim->Click());
    EXPECT_EQ(s.due->text, "84:00:00"); // the wait counts to the kept midnight
    EXPECT_FALSE(s.daily_button->interactable);
    // One second before midnight, which pins the exact moment the day opens.
    set_clock(f.p(), noon + day / 2 - 1);
    f.run(0.1);
    EXPECT_EQ(s.due->text, "00:00:01");
    set_clock(f.p(), noon + 40 * day); // far ahead: still only day 2
    f.run(0.1);
    // Skipped days do not pile up: day 2 opens, and day 3 still waits for its own turn.
    EXPECT_EQ(s.tiles[1]->state, DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(s.tiles[2]->state, DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE);
    EXPECT_TRUE(s.daily_button->interactable) << "a day due while the menu is open can be opened";
    ASSERT_TRUE(s.claim->Click());
    // Day 1 paid 100 and day 2 paid 200; the time with the clock set back added nothing.
    EXPECT_EQ(Data_Utility::statics.Total_Cash - before, 300);
    EXPECT_FALSE(s.daily_button->interactable);
}

// Kept: the double pays twice the amount as coins whatever the unit; an amount of 0 names only the unit.
TEST(DailyRewardsInterface, OtherUnitsPayNoCoinsOnTheClaimButTheirDoubleDoes) {
    RewardsFixture f;
    set_clock(f.p(), noon);
    const int before = Data_Utility::statics.Total_Cash;
    Panel s = make_panel({{5, "Gems", "gems"}});
    f.run(0.1);
    s.ui->open_daily_reward();
    s.claim->Click();
    EXPECT_EQ(s.reward_text->text, "You got 5 Gems!");
    EXPECT_EQ(Data_Utility::statics.Total_Cash, before);
    // Called directly, without a video: twice the amount of 5 gives 10 coins, though the claim
    // itself paid none.
    s.ui->Double_Rewarded();
    EXPECT_EQ(Data_Utility::statics.Total_Cash - before, 10);
    f.relaunch();
    EXPECT_EQ(Data_Utility::statics.Total_Cash - before, 10);

    Panel none = make_panel({{0, "Gems", "gems"}});
    // Raising the claim event for day 1 by hand tests the text alone, without a claim.
    none.kit->onClaimPrize.Invoke(1);
    EXPECT_EQ(none.reward_text->text, "You got Gems!");
}

// DECISIONS M19: in a release build the debug panel stays hidden and its buttons do nothing.
TEST(DailyRewardsInterface, DebugControlsAreOffInReleaseBuilds) {
    for (BuildKind build : {BuildKind::Debug, BuildKind::Release}) {
        SCOPED_TRACE(build == BuildKind::Debug ? "debug" : "release");
        RewardsFixture f;
        f.p().device().build = build;
        set_clock(f.p(), noon);
        // isDebug is on in both rounds, so the kind of build alone makes the difference.
        Panel s = make_panel(coins_week(), true);
        f.run(0.1);
        s.ui->open_daily_reward();
        s.claim->Click();
        EXPECT_EQ(s.debug_panel->activeSelf(), build == BuildKind::Debug);
        s.next_day->Click();
        // The claim hid this button. In a debug build the click moved the kit on a day, so day 2
        // can be claimed and the button is back; in a release build it stays hidden.
        EXPECT_EQ(s.claim->gameObject().activeSelf(), build == BuildKind::Debug);
    }
}

TEST(DailyRewardsInterface, TheBackstoreKeyKeepsTheKitUninitialised) {
    RewardsFixture f;
    // The key must be stored before the panel first runs, since that is when the kit would be
    // initialised.
    Prefs::SetInt(backstore_key, 1);
    Panel s = make_panel(coins_week());
    f.run(0.1);
    EXPECT_FALSE(s.kit->initialized());
    EXPECT_FALSE(s.daily_button->interactable);
    EXPECT_TRUE(f.logged("notmainmenu"));
}

} // namespace
