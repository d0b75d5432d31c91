#include "mediation/network1/InterstitialFailOver_AdManager.h"

#include "mediation/common/FirstInstance.h"

const engine::Operations<InterstitialFailOver_AdManager> InterstitialFailOver_AdManager::operations{
    {
        {"RequestAndLoadInterstitialAd", &InterstitialFailOver_AdManager::RequestAndLoadInterstitialAd},
        {"ShowInterstitialAd", &InterstitialFailOver_AdManager::ShowInterstitialAd},
        {"DestroyInterstitialAd", &InterstitialFailOver_AdManager::DestroyInterstitialAd},
    },
    &FirstNetworkFullScreen::operations,
};

engine::Ref<InterstitialFailOver_AdManager> InterstitialFailOver_AdManager::Instance;

static engine::StaticReset reset_statics{[] { InterstitialFailOver_AdManager::Instance = {}; }};

void InterstitialFailOver_AdManager::Start() {
    if (claim_instance(Instance, *this)) {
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
