/*
 * Requests the primary app-open ad and chooses which held ad to show. ShowAppOpenAd tests the
 * candidates in a fixed order, and a usable first-network ad ends the call before the second
 * network is asked.
 */
#include "mediation/network1/AppOpen_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network1/AppOpenFailOver_AdManager.h"
#include "mediation/network2/ApplovinAppopen_AdManager.h"

engine::ProcessStatics<AppOpen_AdManager::Statics> AppOpen_AdManager::statics;

const engine::Operations<AppOpen_AdManager> AppOpen_AdManager::operations{
    {
        {"RequestAndLoadAppOpenAd", &AppOpen_AdManager::RequestAndLoadAppOpenAd},
        {"ShowAppOpenAd", &AppOpen_AdManager::ShowAppOpenAd},
    },
    &FirstNetworkFullScreen::operations,
};

void AppOpen_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units(appOpenAdUnitIDs);
    }
}

void AppOpen_AdManager::RequestAndLoadAppOpenAd() {
    request();
}

void AppOpen_AdManager::ShowAppOpenAd() {
    if (engine::Device::internetReachability() == engine::Reachability::None) {
        return;
    }
    if (showable_before(appOpenAd, appOpenExpireTime)) {
        show_app_open(appOpenAd);
        return;
    }
    if (AppOpenFailOver_AdManager::statics.Instance && AppOpenFailOver_AdManager::statics.Instance->ready()) {
        // The twin's ad is shown from here directly; ready() has just vouched for it and
        // reachability was checked above.
        show_app_open(AppOpenFailOver_AdManager::statics.Instance->appOpenAd);
        return;
    }
    // No readiness test is made on this last candidate; its own ShowAppOpenAd decides what
    // happens.
    if (ApplovinAppopen_AdManager::statics.Instance) {
        ApplovinAppopen_AdManager::statics.Instance->ShowAppOpenAd();
    }
}
