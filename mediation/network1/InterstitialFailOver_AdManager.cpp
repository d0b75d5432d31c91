/*
 * Connects the single-id interstitial manager to the shared full-screen logic: its operations
 * forward to the base, which reaches this class's fields through the accessors. Start() must run
 * before the first request for test units to apply to it.
 */
#include "mediation/network1/InterstitialFailOver_AdManager.h"

#include "mediation/common/FirstInstance.h"

engine::ProcessStatics<InterstitialFailOver_AdManager::Statics> InterstitialFailOver_AdManager::statics;

// The first name must equal interstitial_format's request_operation, under which the base
// schedules a retry.
const engine::Operations<InterstitialFailOver_AdManager> InterstitialFailOver_AdManager::operations{
    {
        {"RequestAndLoadInterstitialAd", &InterstitialFailOver_AdManager::RequestAndLoadInterstitialAd},
        {"ShowInterstitialAd", &InterstitialFailOver_AdManager::ShowInterstitialAd},
        {"DestroyInterstitialAd", &InterstitialFailOver_AdManager::DestroyInterstitialAd},
    },
    &FirstNetworkFullScreen::operations,
};

void InterstitialFailOver_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units(interstitialAdUnitIDs);
    }
}

void InterstitialFailOver_AdManager::RequestAndLoadInterstitialAd() {
    request();
}

void InterstitialFailOver_AdManager::ShowInterstitialAd() {
    show_held();
}

// Leaves the field set: nothing calls it.
void InterstitialFailOver_AdManager::DestroyInterstitialAd() {
    destroy_held_keeping_field();
}
