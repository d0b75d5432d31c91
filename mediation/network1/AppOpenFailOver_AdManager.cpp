/*
 * Requests and shows one app-open ad through the shared full-screen base. Showing stops silently
 * when the device is offline, and only logs when no usable ad is held; neither case starts a new
 * request from here.
 */
#include "mediation/network1/AppOpenFailOver_AdManager.h"

#include "mediation/common/FirstInstance.h"

engine::ProcessStatics<AppOpenFailOver_AdManager::Statics> AppOpenFailOver_AdManager::statics;

const engine::Operations<AppOpenFailOver_AdManager> AppOpenFailOver_AdManager::operations{
    {
        {"RequestAndLoadAppOpenAd", &AppOpenFailOver_AdManager::RequestAndLoadAppOpenAd},
        {"ShowAppOpenAd", &AppOpenFailOver_AdManager::ShowAppOpenAd},
    },
    &FirstNetworkFullScreen::operations,
};

void AppOpenFailOver_AdManager::Start() {
    // Only the copy that claims the instance replaces its unit id with a test one.
    if (claim_instance(statics.Instance, *this)) {
        use_test_units(appOpenAdUnitIDs);
    }
}

void AppOpenFailOver_AdManager::RequestAndLoadAppOpenAd() {
    request();
}

void AppOpenFailOver_AdManager::ShowAppOpenAd() {
    if (engine::Device::internetReachability() == engine::Reachability::None) {
        return;
    }
    if (ready()) {
        show_app_open(appOpenAd);
        return;
    }
    log(format().texts.not_ready);
}
