/*
 * Connects the single-id rewarded manager to the shared full-screen logic. Showing the ad and
 * granting the reward are separate operations.
 */
#include "mediation/network1/RewardedFailOver_AdManager.h"

#include "mediation/common/FirstInstance.h"

engine::ProcessStatics<RewardedFailOver_AdManager::Statics> RewardedFailOver_AdManager::statics;

const engine::Operations<RewardedFailOver_AdManager> RewardedFailOver_AdManager::operations{
    {
        {"RequestAndLoadRewardedAd", &RewardedFailOver_AdManager::RequestAndLoadRewardedAd},
        {"ShowRewardedAd", &RewardedFailOver_AdManager::ShowRewardedAd},
        {"GrantReward", &RewardedFailOver_AdManager::GrantReward},
    },
    &FirstNetworkFullScreen::operations,
};

void RewardedFailOver_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units(rewardedAdUnitIDs);
    }
}

void RewardedFailOver_AdManager::RequestAndLoadRewardedAd() {
    request();
}

void RewardedFailOver_AdManager::ShowRewardedAd() {
    // This callback just logs the reward; the pending `_RewardedCallback` is run by GrantReward().
    show_held(rewarded_reward_line);
}

void RewardedFailOver_AdManager::GrantReward() {
    // The callback is taken out before it runs, so a second grant queued meanwhile finds it empty
    // and does nothing.
    grant_reward_queued(engine::Ref<RewardedFailOver_AdManager>(this));
}
