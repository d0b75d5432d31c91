#include "mediation/network1/RewardedFailOver_AdManager.h"

#include "mediation/common/FirstInstance.h"

const engine::Operations<RewardedFailOver_AdManager> RewardedFailOver_AdManager::operations{
    {
        {"RequestAndLoadRewardedAd", &RewardedFailOver_AdManager::RequestAndLoadRewardedAd},
        {"ShowRewardedAd", &RewardedFailOver_AdManager::ShowRewardedAd},
        {"GrantReward", &RewardedFailOver_AdManager::GrantReward},
    },
    &FirstNetworkFullScreen::operations,
};

engine::Ref<RewardedFailOver_AdManager> RewardedFailOver_AdManager::Instance;

static engine::StaticReset reset_statics{[] { RewardedFailOver_AdManager::Instance = {}; }};

void RewardedFailOver_AdManager::Start() {
    if (claim_instance(Instance, *this)) {
        use_test_units(rewardedAdUnitIDs);
    }
}

void RewardedFailOver_AdManager::RequestAndLoadRewardedAd() {
    request();
}

void RewardedFailOver_AdManager::ShowRewardedAd() {
    show_held(rewarded_reward_line);
}

void RewardedFailOver_AdManager::GrantReward() {
    grant_reward_queued(engine::Ref<RewardedFailOver_AdManager>(this));
}
