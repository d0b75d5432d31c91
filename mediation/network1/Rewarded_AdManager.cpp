/*
 * Forwards requests, shows and grants of the rewarded ad to the shared full-screen base, which
 * reaches this class's state through the overrides in the header.
 */
#include "mediation/network1/Rewarded_AdManager.h"

#include "mediation/common/FirstInstance.h"

engine::ProcessStatics<Rewarded_AdManager::Statics> Rewarded_AdManager::statics;

const engine::Operations<Rewarded_AdManager> Rewarded_AdManager::operations{
    {
        {"RequestAndLoadRewardedAd", &Rewarded_AdManager::RequestAndLoadRewardedAd},
        {"ShowRewardedAd", &Rewarded_AdManager::ShowRewardedAd},
        {"GrantReward", &Rewarded_AdManager::GrantReward},
    },
    &FirstNetworkFullScreen::operations,
};

void Rewarded_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units(rewardedAdUnitIDs);
    }
}

void Rewarded_AdManager::RequestAndLoadRewardedAd() {
    request();
}

void Rewarded_AdManager::ShowRewardedAd() {
    show_held(rewarded_reward_line);
}

// The queued grant receives an engine::Ref to this manager, typed to this class, instead of a bare
// pointer.
void Rewarded_AdManager::GrantReward() {
    grant_reward_queued(engine::Ref<Rewarded_AdManager>(this));
}
