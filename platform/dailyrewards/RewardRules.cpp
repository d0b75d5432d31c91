/*
 * Computes the midnight after a claim and the claimable day purely from the arguments, with no
 * clock or state of its own.
 */
#include "platform/dailyrewards/RewardRules.h"

namespace platform::dailyrewards {

std::int64_t RewardRules::NextRewardTime(std::int64_t claim_time) {
    // floor division, so a time before 1970 still lands on its own midnight
    std::int64_t day = claim_time / day_seconds;
    // A claim at -1 gives quotient 0 and remainder -1, so day becomes -1 and the result is 0.
    if (claim_time % day_seconds < 0) {
        --day;
    }
    return (day + 1) * day_seconds;
}

int RewardRules::AvailableDay(int last_day, std::int64_t last_claim, std::int64_t next_reward,
                              std::int64_t now, int day_count) {
    if (day_count <= 0) {
        return 0;
    }
    if (last_claim == never_claimed) {
        return 1;
    }
    if (now < last_claim || now < next_reward) {
        return 0;
    }
    // With 7 days, 3 leads to 4 and 7 back to 1; a last day beyond a shortened list also restarts
    // at 1.
    return last_day >= 1 && last_day < day_count ? last_day + 1 : 1;
}

} // namespace platform::dailyrewards
