#include "mediation/network1/Interstitial_AdManager.h"

#include "mediation/common/FirstInstance.h"

const engine::Operations<Interstitial_AdManager> Interstitial_AdManager::operations{
    {
        {"RequestAndLoadInterstitialAd", &Interstitial_AdManager::RequestAndLoadInterstitialAd},
        {"ShowInterstitialAd", &Interstitial_AdManager::ShowInterstitialAd},
        {"DestroyInterstitialAd", &Interstitial_AdManager::DestroyInterstitialAd},
    },
    &FirstNetworkFullScreen::operations,
};

engine::Ref<Interstitial_AdManager> Interstitial_AdManager::Instance;

static engine::StaticReset reset_statics{[] { Interstitial_AdManager::Instance = {}; }};

void Interstitial_AdManager::Start() {
    if (claim_instance(Instance, *this)) {
        use_test_units(interstitialAdUnitIDs);
    }
}

void Interstitial_AdManager::RequestAndLoadInterstitialAd() {
    request();
}

void Interstitial_AdManager::ShowInterstitialAd() {
    show_held();
}

// Leaves the field set: nothing calls it.
void Interstitial_AdManager::DestroyInterstitialAd() {
    destroy_held_keeping_field();
}
