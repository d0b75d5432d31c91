/*
 * Checks the daily reward calendar on three levels: the pure date rules in RewardRules, the
 * DailyRewards component running in a test process, and the parsing of its settings. The component
 * tests set the device clock, launch a kit, claim, then relaunch on the same data to see what was
 * kept. The clock is set before each launch whose available day is checked, since that day depends
 * on the current time. Days count from 1, and an available day of 0 means there is nothing to
 * claim.
 */
#include "platform/dailyrewards/DailyRewards.h"

#include "platform/dailyrewards/RewardRules.h"
#include "tests/support/TestProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace platform::dailyrewards;

namespace {

constexpr std::int64_t day = RewardRules::day_seconds;
constexpr std::int64_t noon = 20'000 * day + day / 2; // some day at 12:00 local time

// One call of AvailableDay: last_day is the last claimed day, 0 when there is none, and expected
// is the day that opens, 0 for none.
struct AvailableCase {
    const char* name;
    int last_day;
    std::int64_t last_claim;
    std::int64_t now;
    int expected;
};

// The next reward time is the first midnight strictly after the claim. A claim at noon or at
// 23:59:59 waits for the same midnight, while one exactly at midnight waits for the following one.
TEST(RewardRules, WhichDayOpens) {
    const std::int64_t next = RewardRules::NextRewardTime(noon);
    EXPECT_EQ(next, noon + day / 2);
    EXPECT_EQ(RewardRules::NextRewardTime(noon + day / 2 - 1), next);
    EXPECT_EQ(RewardRules::NextRewardTime(noon + day / 2), next + day); // a claim at midnight waits a day
    // Times before zero must round down: one second before 0 belongs to the previous day, so its
    // next midnight is 0. Plain integer division would truncate towards zero and give a whole day
    // instead.
    EXPECT_EQ(RewardRules::NextRewardTime(-1), 0);
    // The list has seven days. However long the player stays away, only the next day opens: 30
    // days after claiming day 2 it is day 3. Past the end of the list the count starts again at 1.
    const AvailableCase cases[] = {
        {"first launch", 0, RewardRules::never_claimed, noon, 1},
        {"same evening", 2, noon, next - 1, 0},
        {"after midnight", 2, noon, next, 3},
        {"clock set back before the claim", 2, noon, noon - 3 * day, 0},
        {"clock jumps a month ahead", 2, noon, noon + 30 * day, 3},
        {"after the last day", 7, noon, next, 1},
        {"a kept day past the list", 40, noon, next, 1},
    };
    for (const AvailableCase& c : cases) {
        EXPECT_EQ(RewardRules::AvailableDay(c.last_day, c.last_claim,
                                            RewardRules::NextRewardTime(c.last_claim), c.now, 7),
                  c.expected)
            << c.name;
    }
    // With an empty reward list no day opens, not even on a first launch.
    EXPECT_EQ(RewardRules::AvailableDay(0, RewardRules::never_claimed, 0, noon, 0), 0);
}

class DailyRewardsTest : public ::testing::Test {
protected:
    TestProcess p;

    void set_clock(std::int64_t seconds) {
        p->device().set_now(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
    }
    // Fills in the kit before the step that starts it, so the rewards, the hold and the listeners
    // are in place by then. Day i pays 100 * i, from 100 to 700. After a relaunch, use the newly
    // returned kit and not the earlier reference.
    DailyRewards& launch(bool hold = false) {
        auto& kit = GameObject::Create("Daily").AddComponent<DailyRewards>();
        for (int i = 1; i <= 7; ++i) {
            kit.rewards.push_back({100 * i, "Coins", "day" + std::to_string(i)});
        }
        // Captures hold by value, because the kit keeps the function after launch has returned.
        kit.holdStart = [hold] { return hold; };
        kit.onInitialize.AddListener(
            [this](bool error, const std::string&) { initialised.push_back(error); });
        kit.onClaimPrize.AddListener([this](int d) { claimed.push_back(d); });
        p->step();
        return kit;
    }
    // Both lists belong to the fixture, so they go on growing over several launches in one test.
    // An entry in initialised is the error flag, so false means success.
    std::vector<bool> initialised;
    std::vector<int> claimed;
};

TEST_F(DailyRewardsTest, AClaimIsKeptAcrossLaunchesAndTheNextDayOpensAtMidnight) {
    set_clock(noon);
    DailyRewards* kit = &launch();
    EXPECT_EQ(initialised, std::vector<bool>{false});
    EXPECT_EQ(kit->availableReward, 1);
    kit->ClaimPrize();
    kit->ClaimPrize(); // nothing left today
    EXPECT_EQ(claimed, std::vector<int>{1});
    // Noon to midnight is 43,200 seconds, which formats as 12:00:00.
    EXPECT_EQ(kit->GetTimeDifference(), day / 2);
    EXPECT_EQ(DailyRewards::GetFormattedTime(kit->GetTimeDifference()), "12:00:00");

    p.relaunch();
    // One second before midnight the claim made at noon still blocks the next day.
    set_clock(noon + day / 2 - 1);
    kit = &launch();
    EXPECT_EQ(kit->lastReward, 1);
    EXPECT_EQ(kit->availableReward, 0);
    // Midnight passes while this kit is running, and day 2 opens without another launch.
    set_clock(noon + day / 2);
    kit->TickTime();
    kit->CheckRewards();
    EXPECT_EQ(kit->availableReward, 2);

    p.relaunch();
    set_clock(noon - 5 * day); // the player sets the date back
    kit = &launch();
    EXPECT_EQ(kit->availableReward, 0);
    // A time already past is shown as zero, not as a negative count.
    EXPECT_EQ(DailyRewards::GetFormattedTime(-5), "00:00:00");
}

// DECISIONS M19: the debug offset would hand out days for nothing in a shipped game.
TEST_F(DailyRewardsTest, TheDebugOffsetCountsOnlyInDebugBuilds) {
    for (BuildKind build : {BuildKind::Debug, BuildKind::Release}) {
        // The build kind is set before the relaunch, so the new process starts with it.
        p.options().build = build;
        p.relaunch();
        set_clock(noon);
        DailyRewards& kit = launch();
        kit.ClaimPrize();
        // A full day of offset carries noon past the next midnight. Debug then offers day 2, while
        // Release ignores the offset and still has nothing to claim.
        kit.debugTime = day;
        kit.TickTime();
        kit.CheckRewards();
        EXPECT_EQ(kit.availableReward, build == BuildKind::Debug ? 2 : 0);
        // Claims outlive a relaunch, so this clears the one just made before the next build kind
        // is tried.
        kit.Reset();
    }
}

TEST_F(DailyRewardsTest, AHeldStartStaysUninitialisedAndABadFileIsMovedAside) {
    DailyRewards& held = launch(true);
    EXPECT_FALSE(held.initialized());
    EXPECT_TRUE(initialised.empty());

    std::string error;
    // Valid JSON with the wrong type: lastReward is text where a number belongs. The kit must
    // start afresh at day 1 and keep the bad file under the aside name.
    const std::string junk = "{\"lastReward\": \"two\"}";
    ASSERT_TRUE(p->data().write_atomic(
        DailyRewards::state_file, {reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()}, error));
    set_clock(noon);
    DailyRewards& kit = launch();
    EXPECT_EQ(kit.availableReward, 1);
    EXPECT_TRUE(p->data().exists(DailyRewards::state_aside));
    EXPECT_TRUE(p->log().contains("unreadable"));
    // GetReward counts from 1, so 0 and 8 both fall outside the seven days and give null.
    EXPECT_EQ(kit.GetReward(0), nullptr);
    EXPECT_EQ(kit.GetReward(8), nullptr);
    EXPECT_EQ(kit.GetReward(7)->reward, 700);
}

// The claim is kept twice and the later copy holds, so losing or damaging either never pays a day twice.
TEST_F(DailyRewardsTest, ALostOrDamagedClaimFileDoesNotPayTheDayAgain) {
    // Opens 70,000 arrays and closes none, so the parser has to give up without exhausting the
    // stack.
    const std::string deep(70'000, '[');
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"file deleted", [&] { std::filesystem::remove(p.data_dir() / DailyRewards::state_file); }},
        {"file nested too deep",
         [&] {
             std::string error;
             p->data().write_atomic(DailyRewards::state_file,
                                    {reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size()}, error);
         }},
        {"file older than the preference",
         [&] {
             std::filesystem::copy_file(p.data_dir() / "older.json", p.data_dir() / DailyRewards::state_file,
                                        std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.relaunch();
        set_clock(noon);
        DailyRewards& first = launch();
        // Every row shares the same data directory, so the claims of the previous row are cleared
        // first.
        first.Reset();
        first.ClaimPrize();
        // Keeps a copy of the file as it stands after day 1. The last row puts it back after day 2
        // has been claimed.
        std::filesystem::copy_file(p.data_dir() / DailyRewards::state_file, p.data_dir() / "older.json",
                                   std::filesystem::copy_options::overwrite_existing);
        set_clock(noon + day);
        first.TickTime();
        first.ClaimPrize(); // day 2, the same evening as the check below
        c.damage();
        p.relaunch();
        set_clock(noon + day + 60);
        DailyRewards& kit = launch();
        // If the older file alone were believed, the last claim would be day 1 and day 2 would
        // open again. With the later copy winning, day 2 counts as claimed and nothing opens
        // before the next midnight.
        EXPECT_EQ(kit.lastReward, 2);
        EXPECT_EQ(kit.availableReward, 0);
    }
    EXPECT_TRUE(p->data().exists(DailyRewards::state_aside));
}

// Errors name the place as a path into the JSON. A missing unit is reported at its entry,
// /rewards/0, and text that does not parse at all is reported under the source name.
TEST(DailyRewardsSettings, ParsesTheDaysAndNamesTheFieldItRefuses) {
    auto ok = DailyRewardsSettings::Parse(
        R"({"keepOpen": true, "rewards": [{"reward": 100, "unit": "Coins", "sprite": "c1"}]})", "d.json");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->keepOpen);
    EXPECT_EQ(ok->rewards[0].unit, "Coins");
    const std::pair<const char*, const char*> bad[] = {
        {R"({"keepOpen": true, "rewards": []})", "/rewards"},
        {R"({"keepOpen": 1, "rewards": [{"reward": 1, "unit": "Coins", "sprite": ""}]})", "/keepOpen"},
        {R"({"keepOpen": true, "rewards": [{"reward": -1, "unit": "Coins", "sprite": ""}]})",
         "/rewards/0/reward"},
        {R"({"keepOpen": true, "rewards": [{"reward": 1.5, "unit": "Coins", "sprite": ""}]})",
         "/rewards/0/reward"},
        {R"({"keepOpen": true, "rewards": [{"reward": 1, "sprite": ""}]})", "/rewards/0"},
        {R"({"keepOpen": true, "rewards": [{"reward": 1, "units": "Coins", "sprite": ""}]})", "/rewards/0"},
        {"[1,", "d.json"},
    };
    for (const auto& [text, field] : bad) {
        auto result = DailyRewardsSettings::Parse(text, "d.json");
        ASSERT_FALSE(result) << text;
        EXPECT_NE(result.error()->what.find(field), std::string::npos) << result.error()->what;
    }
}

} // namespace
