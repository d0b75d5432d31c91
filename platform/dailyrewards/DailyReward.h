#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::dailyrewards {

// One day's prize.
struct DailyReward {
    int reward = 0;     // the amount
    std::string unit;   // "Coins", or anything a screen shows
    std::string sprite; // the picture's name
};

// The kit's data: the prizes of days 1..n and whether the panel may open while nothing is due.
struct DailyRewardsSettings {
    bool keepOpen = false;
    std::vector<DailyReward> rewards;

    // {"keepOpen": bool, "rewards": [{"reward": int >= 0, "unit": string, "sprite": string}, ...]}, at least
    // one day; anything else is an error naming `file` and the field.
    static engine::Result<DailyRewardsSettings> Parse(std::string_view json_text, std::string file);
};

} // namespace platform::dailyrewards
