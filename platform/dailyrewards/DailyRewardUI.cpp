/*
 * Copies one day's data onto its tile, skipping references that are not set. For a day that is
 * unclaimed and unavailable, both the claimed and the available picture are switched off.
 */
#include "platform/dailyrewards/DailyRewardUI.h"

#include <string>

namespace platform::dailyrewards {

void DailyRewardUI::Refresh() {
    if (textDay) {
        textDay->text = "Day " + std::to_string(day);
    }
    if (textReward) {
        textReward->text = std::to_string(reward.reward);
    }
    if (imageReward) {
        imageReward->sprite = reward.sprite;
    }
    if (imageClaimed) {
        imageClaimed->SetActive(state == DailyRewardState::CLAIMED);
    }
    if (imageAvailable) {
        imageAvailable->SetActive(state == DailyRewardState::UNCLAIMED_AVAILABLE);
    }
}

} // namespace platform::dailyrewards
