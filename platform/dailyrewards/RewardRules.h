#pragma once

#include <cstdint>

namespace platform::dailyrewards {

// The kit's calendar, in seconds of the device's local clock. A claim opens the next reward at the next
// local midnight; the days run 1..count and start again at 1. A clock set back before the last claim never
// opens a reward, and however far it jumps forward only the next day opens.
struct RewardRules {
    static constexpr std::int64_t day_seconds = 86'400;
    static constexpr std::int64_t never_claimed = INT64_MIN;

    static std::int64_t NextRewardTime(std::int64_t claim_time);
    // The day that can be claimed at `now`, or 0.
    static int AvailableDay(int last_day, std::int64_t last_claim, std::int64_t next_reward, std::int64_t now,
                            int day_count);
};

} // namespace platform::dailyrewards
