/*
 * Connects the rewarded interstitial to the shared full-screen base: a request is forwarded
 * unchanged, and a show adds a callback for the earned reward. Start passes the id list to
 * use_test_units only when claim_instance returns true for this copy.
 */
#include "mediation/network1/RewardedInterstitial_AdManager.h"

#include "mediation/common/FirstInstance.h"

engine::ProcessStatics<RewardedInterstitial_AdManager::Statics> RewardedInterstitial_AdManager::statics;

const engine::Operations<RewardedInterstitial_AdManager> RewardedInterstitial_AdManager::operations{
    {
        {"RequestAndLoadRewardedInterstitialAd",
         &RewardedInterstitial_AdManager::RequestAndLoadRewardedInterstitialAd},
        {"ShowRewardedInterstitialAd", &RewardedInterstitial_AdManager::ShowRewardedInterstitialAd},
    },
    &FirstNetworkFullScreen::operations,
};

void RewardedInterstitial_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units(interstitialAdUnitIDs);
    }
}

void RewardedInterstitial_AdManager::RequestAndLoadRewardedInterstitialAd() {
    request();
}

void RewardedInterstitial_AdManager::ShowRewardedInterstitialAd() {
    // The callback captures nothing and only logs the amount; it grants nothing itself.
    show_held([](const platform::network1::EarnedReward& reward) {
        log("Rewarded Interstitial ad Rewarded : " + reward_amount_text(reward.amount));
    });
}
