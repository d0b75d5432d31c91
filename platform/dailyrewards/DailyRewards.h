#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Event.h"
#include "platform/dailyrewards/DailyReward.h"
#include "platform/dailyrewards/RewardRules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dailyrewards {

// The daily rewards: which day can be claimed on the device's local clock, the claim, and the last claim
// and next reward times kept in the data folder across launches. Its clock moves when TickTime reads the
// device's. The debug offset counts only in debug builds.
class DailyRewards : public engine::Component {
public:
    static constexpr std::string_view state_file = "dailyrewards.json";
    static constexpr std::string_view state_aside = "dailyrewards.json.bad";
    // The same claim, kept in the preference store as the file's text.
    static constexpr std::string_view claim_key = "dailyrewards_claim";

    bool keepOpen = false;
    std::vector<DailyReward> rewards;
    // Set by the screen that owns the kit: true at the first run keeps the kit uninitialised.
    std::function<bool()> holdStart;

    int availableReward = 0; // the day that can be claimed now, 0 when none
    int lastReward = 0;      // the last day claimed
    std::int64_t lastRewardTime = RewardRules::never_claimed;
    std::int64_t nextRewardTime = 0;
    std::int64_t debugTime = 0; // seconds added to the clock, debug builds only

    engine::Event<bool, std::string> onInitialize; // error, message
    engine::Event<int> onClaimPrize;               // the day claimed

    void Start() override;

    // Reads the kept times, checks the rewards and raises onInitialize.
    void InitializeTimer();
    bool initialized() const { return initialized_; }
    // Claims the available day (raising onClaimPrize) and keeps the times; nothing is due: a line, no event.
    void ClaimPrize();
    // Days count from 1; none outside 1..count.
    const DailyReward* GetReward(int day) const;
    void CheckRewards();
    // Seconds until the next reward; 0 or less once it is due.
    std::int64_t GetTimeDifference() const;
    // "hh:mm:ss"; hours may pass 24, and a time already due reads "00:00:00".
    static std::string GetFormattedTime(std::int64_t seconds);
    // Forgets every claim, here and in the data folder.
    void Reset();
    void TickTime();
    std::int64_t Now() const { return now_; }
    static bool DebugAllowed();

private:
    void load_state();
    void save_state();

    std::int64_t now_ = 0;
    bool initialized_ = false;
};

} // namespace platform::dailyrewards
