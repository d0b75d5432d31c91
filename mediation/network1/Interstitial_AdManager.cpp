/*
 * Connects the rotating interstitial manager to the shared full-screen logic, with operations that
 * forward to the base and a Start() that claims the static instance.
 */
#include "mediation/network1/Interstitial_AdManager.h"

#include "mediation/common/FirstInstance.h"

engine::ProcessStatics<Interstitial_AdManager::Statics> Interstitial_AdManager::statics;

const engine::Operations<Interstitial_AdManager> Interstitial_AdManager::operations{
    {
        {"RequestAndLoadInterstitialAd", &Interstitial_AdManager::RequestAndLoadInterstitialAd},
        {"ShowInterstitialAd", &Interstitial_AdManager::ShowInterstitialAd},
        {"DestroyInterstitialAd", &Interstitial_AdManager::DestroyInterstitialAd},
    },
    &FirstNetworkFullScreen::operations,
};

void Interstitial_AdManager::Start() {
    // An object whose claim fails keeps its configured ids.
    if (claim_instance(statics.Instance, *this)) {
        use_test_units(interstitialAdUnitIDs);
    }
}

void Interstitial_AdManager::RequestAndLoadInterstitialAd() {
    request();
}

// No reward callback is passed, so the base's empty default is used.
void Interstitial_AdManager::ShowInterstitialAd() {
    show_held();
}

// Leaves the field set: nothing calls it.
void Interstitial_AdManager::DestroyInterstitialAd() {
    destroy_held_keeping_field();
}
