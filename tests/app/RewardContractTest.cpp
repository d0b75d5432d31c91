/*
 * Feeds app::RewardContract small invented histories of rewarded videos and checks that it stays
 * quiet or names the broken rule. Each Case is a list of steps; play() turns a step into journal
 * entries, relay tallies, coin changes or elapsed time, and then lets the contract look once. The
 * lines from all looks gather in broken_, and the test compares the first of them with the text
 * the case expects. No ad is really shown: the journal and the statics of NewAdsSettings_RC are
 * written by hand, so their wording must match what the contract reads.
 */
#include "app/RewardContract.h"

#include "engine/core/GameObject.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "platform/ads/AdPlatform.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::AdNetwork;

// One thing that happens between two looks of the contract.
struct Step {
    // The network matters to Show and Notice alone; the other kinds carry First as a filler.
    enum class Kind { Show, Notice, Pay, Coins, Wait, EntryGone };
    Kind kind;
    AdNetwork network = AdNetwork::First;
    std::string text; // the offer, or "race" or "video" coins
    int amount = 0;   // coins, or seconds to wait
};

// The offer given here is what a later pay() has to name for the contract to hold.
Step show(AdNetwork network, std::string offer) {
    return {Step::Kind::Show, network, std::move(offer), 0};
}
// Says that the video was watched to the end. It carries no offer, which the contract has to know
// from the show before it.
Step notice(AdNetwork network) {
    return {Step::Kind::Notice, network, {}, 0};
}
// The relay pays the offer, and its callback the video coins, if any, in the same frame.
Step pay(std::string offer, int coins = 0) {
    return {Step::Kind::Pay, AdNetwork::First, std::move(offer), coins};
}
Step race_reward(int amount) {
    return {Step::Kind::Coins, AdNetwork::First, "race", amount};
}
Step video_coins(int amount) {
    return {Step::Kind::Coins, AdNetwork::First, "video", amount};
}
Step wait(int seconds) {
    return {Step::Kind::Wait, AdNetwork::First, {}, seconds};
}
const Step kEntryGone{Step::Kind::EntryGone, AdNetwork::First, {}, 0};

struct Case {
    // Becomes the gtest case name, so it may hold letters, digits and underscores only.
    const char* name;
    std::vector<Step> steps;
    std::string broken; // a part of the first line the contract reports; empty: it holds
};

// The entry point, a network's rewarded unit with its show, notices and closes written to the journal as the
// networks write them, and the relay's tally, looked at after every step.
class RewardContractTest : public ::testing::TestWithParam<Case> {
protected:
    RewardContractTest() {
        entry_ = &engine::GameObject::Create("entry");
        entry_->AddComponent<NewAdsSettings_RC>();
        process_->step();
    }

    void play(const Step& step) {
        platform::AdPlatform& ads = platform::AdPlatform::current();
        // The unit name and the notice text below differ between the third network and the others,
        // and both have to fit together for one video.
        const std::string unit = step.network == AdNetwork::Third ? "rewarded" : "n1/rewarded";
        std::vector<Data_Utility::CashChange> changes;
        switch (step.kind) {
        case Step::Kind::Show:
            // The offer is in place before the look that first sees the show, so the two can be
            // tied together.
            NewAdsSettings_RC::statics.rewarded.last_offer = step.text;
            ads.journal().add(ads.now(), step.network, unit, "show");
            ads.journal().add(ads.now(), step.network, unit, "opened");
            break;
        case Step::Kind::Notice:
            ads.journal().add(ads.now(), step.network, unit,
                              step.network == AdNetwork::Third ? "rewarded placement p: 1 coins"
                                                               : "reward 1 coins");
            break;
        case Step::Kind::Pay:
            // The tally and the coins reach the contract in the same look, as they would within
            // one frame.
            NewAdsSettings_RC::statics.rewarded.paid.push_back(step.text);
            if (step.amount > 0) {
                changes.push_back(grant(CoinSource::Video, step.amount));
            }
            break;
        case Step::Kind::Coins:
            changes.push_back(grant(step.text == "race" ? CoinSource::Race : CoinSource::Video, step.amount));
            break;
        case Step::Kind::Wait:
            // The whole wait passes before a single look, so a payment that is overdue shows up in
            // that look.
            process_->run_seconds(step.amount);
            break;
        case Step::Kind::EntryGone:
            engine::Object::Destroy(entry_);
            // The frame is stepped so that the contract looks after the destruction was carried
            // out. Nothing uses entry_ after this, so a case may hold this step once.
            process_->step();
            break;
        }
        for (std::string& line : contract_.look(changes)) {
            broken_.push_back(std::move(line));
        }
    }

    // Makes one change of balance that follows on from the last. From 0, a race reward of 2970
    // gives {0, 2970}, and a double of 5940 after it gives {2970, 8910}.
    Data_Utility::CashChange grant(CoinSource source, int amount) {
        balance_ += amount;
        return {balance_ - amount, balance_, source};
    }

    // Declared first, so the process runs before the contract is built and outlives it.
    engine::TestProcess process_;
    engine::GameObject* entry_ = nullptr;
    app::RewardContract contract_;
    std::vector<std::string> broken_;
    int balance_ = 0;
};

TEST_P(RewardContractTest, HoldsOrNamesWhatBroke) {
    for (const Step& step : GetParam().steps) {
        play(step);
    }
    if (GetParam().broken.empty()) {
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(broken_.empty()) << broken_.front();
    } else {
        ASSERT_FALSE(broken_.empty());
        // Later lines are not compared, since one broken rule may lead to more reports.
        EXPECT_NE(broken_.front().find(GetParam().broken), std::string::npos) << broken_.front();
    }
}

constexpr AdNetwork kFirst = AdNetwork::First;
constexpr AdNetwork kThird = AdNetwork::Third;
constexpr int kLate = 11; // past RewardContract::kPayWithin

// Amounts in the failing cases sit just past a rule: 1250 is above 150 * 8 = 1200, the most the
// multiplier can pay, and 8910 is three times the race's 2970 where 5940 would be right. The late
// waits give an unpaid video time to be reported, so a quiet case with one also shows that nothing
// is owed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardContractTest,
    ::testing::Values(
        Case{"a_watched_video_pays_its_coins_once",
             {show(kFirst, "rewardbutton"), notice(kFirst), pay("rewardbutton", 200), wait(kLate)},
             ""},
        Case{"a_repeated_notice_of_one_show_is_one_video",
             {show(kThird, "x_multi_video"), notice(kThird), notice(kThird), pay("x_multi_video", 1200),
              wait(kLate)},
             ""},
        Case{"a_double_pays_twice_the_races_reward",
             {race_reward(2970), show(kFirst, "double_reward_video"), notice(kFirst),
              pay("double_reward_video", 5940)},
             ""},
        // The relay has no screen to hand the reward to once the entry point's scene is gone.
        Case{"no_reward_once_the_entry_point_is_gone",
             {show(kFirst, "Spin"), notice(kFirst), kEntryGone, wait(kLate)},
             ""},
        Case{"a_reward_without_a_video", {pay("Spin")}, "paid with no video watched to the end"},
        Case{"two_rewards_for_one_video",
             {show(kFirst, "Spin"), notice(kFirst), pay("Spin"), pay("Spin")},
             "paid with no video watched to the end"},
        Case{"a_video_that_pays_another_offer",
             {show(kFirst, "Spin"), notice(kFirst), pay("startSpin")},
             "unit \"n1/rewarded\" for offer Spin paid the reward of offer startSpin"},
        Case{"a_watched_video_that_pays_nothing",
             {show(kThird, "ButtonRevive"), notice(kThird), wait(kLate)},
             "the video of network3 unit \"rewarded\" for offer ButtonRevive was watched to the end and paid "
             "nothing"},
        Case{"video_coins_without_a_reward",
             {video_coins(200)},
             "200 video coins with no video reward relayed"},
        Case{"the_timed_button_pays_200",
             {show(kFirst, "rewardbutton"), notice(kFirst), pay("rewardbutton", 400)},
             "offer rewardbutton paid 400 coins"},
        Case{"the_multiplier_pays_a_base_of_100_to_150_times_2_to_8",
             {show(kFirst, "x_multi_video"), notice(kFirst), pay("x_multi_video", 1250)},
             "offer x_multi_video paid 1250 coins"},
        Case{"a_double_is_twice_the_races_reward",
             {race_reward(2970), show(kFirst, "double_reward_video"), notice(kFirst),
              pay("double_reward_video", 8910)},
             "offer double_reward_video paid 8910 coins"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
