/*
 * Runs the life of the second network's app-open ad: gated request, load, show, then reload once
 * it is dismissed. The first request that passes the gates subscribes to the SDK's events, and
 * from then on the handlers drive the flow. Showing hides the hub's banners, and the hidden and
 * display-failed handlers bring them back. Failures to load and to display share one retry.
 */
#include "mediation/network2/ApplovinAppopen_AdManager.h"

#include "mediation/common/AdGates.h"
#include "mediation/common/FirstInstance.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "platform/ads/network2/Sdk.h"

engine::ProcessStatics<ApplovinAppopen_AdManager::Statics> ApplovinAppopen_AdManager::statics;

const engine::Operations<ApplovinAppopen_AdManager> ApplovinAppopen_AdManager::operations{
    {"ShowAppOpenAd", &ApplovinAppopen_AdManager::ShowAppOpenAd},
    {"RequestApplovin_AppOpenAds", &ApplovinAppopen_AdManager::RequestApplovin_AppOpenAds},
    {"LoadAppOpenAd", &ApplovinAppopen_AdManager::LoadAppOpenAd},
    {"RetryOnce_AdRequest", &ApplovinAppopen_AdManager::RetryOnce_AdRequest},
};

void ApplovinAppopen_AdManager::Start() {
    claim_instance(statics.Instance, *this);
}

// Drops the SDK handlers, which are bound to this object, when the component goes away.
void ApplovinAppopen_AdManager::OnDestroy() {
    subscriptions_.clear();
}

void ApplovinAppopen_AdManager::ShowAppOpenAd() {
    if (!device_reachable()) {
        return;
    }
    auto& sdk = platform::network2::Sdk::get();
    // Readiness is asked of the SDK, not read from isAppopenAdLoaded, because that flag stays true
    // after the loaded ad has been used.
    if (!sdk.app_open_ready(AppOpenAdUnitId)) {
        All_AdsManager::gated_log("Ad not ready");
        return;
    }
    // Banners are hidden only after the checks above have passed. A return between here and the
    // show would leave them hidden, since no event would follow to restore them.
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->hide_banner_rectangle_adaptive_bfr_app_open();
    }
    sdk.show_app_open(AppOpenAdUnitId);
    All_AdsManager::gated_trace("Showing");
}

void ApplovinAppopen_AdManager::RequestApplovin_AppOpenAds() {
    if (!request_allowed(RAM_CHECK)) {
        return;
    }
    // Requests can come again from the retry or from the coordinator; without this check each one
    // would add a second set of handlers and every event would be handled twice. Subscribing comes
    // before the load so that its result is not missed.
    if (subscriptions_.empty()) {
        auto& events = platform::network2::Sdk::get().app_open_events;
        engine::Ref<ApplovinAppopen_AdManager> self = this;
        subscriptions_.add(events.loaded, self, &ApplovinAppopen_AdManager::AppOpenLoaded);
        subscriptions_.add(events.load_failed, self, &ApplovinAppopen_AdManager::AppOpenLoadFailed);
        subscriptions_.add(events.display_failed, self, &ApplovinAppopen_AdManager::AppOpenDisplayFailed);
        subscriptions_.add(events.clicked, self, &ApplovinAppopen_AdManager::AppOpenClicked);
        subscriptions_.add(events.hidden, self, &ApplovinAppopen_AdManager::AppOpenHidden);
        subscriptions_.add(events.revenue_paid, self, &ApplovinAppopen_AdManager::AppOpenRevenuePaid);
    }
    LoadAppOpenAd();
}

// Loads without the network and RAM gates or the subscription step, so it relies on an earlier
// RequestApplovin_AppOpenAds having subscribed the handlers.
void ApplovinAppopen_AdManager::LoadAppOpenAd() {
    All_AdsManager::gated_trace("Loading...");
    platform::network2::Sdk::get().load_app_open(AppOpenAdUnitId);
}

void ApplovinAppopen_AdManager::RetryOnce_AdRequest() {
    if (!_retryOnce) {
        RequestApplovin_AppOpenAds();
    }
    // Set even when the gates refused the request, so an attempt made while offline also uses up
    // the retry. Nothing in this class sets it back.
    _retryOnce = true;
}

void ApplovinAppopen_AdManager::AppOpenLoaded(const std::string& adUnitId) {
    // The handler is given the id of the unit the event belongs to; other units' events must not
    // change this manager's state.
    if (adUnitId != AppOpenAdUnitId) {
        return;
    }
    isAppopenAdLoaded = true;
    All_AdsManager::gated_trace("AppOpen loaded");
    All_AdsManager::statics._AdShownCheckForAppOpen = false;
}

void ApplovinAppopen_AdManager::AppOpenLoadFailed(const std::string& adUnitId,
                                                  const platform::network2::Failure& failure) {
    if (adUnitId != AppOpenAdUnitId) {
        return;
    }
    // Takes effect only for the first failure, whether of load or display; a second one is only
    // traced and clears the flag below.
    RetryOnce_AdRequest();
    // Cleared on failure as on success, so the flag does not stay set once a load has ended.
    All_AdsManager::statics._AdShownCheckForAppOpen = false;
    All_AdsManager::gated_trace("AppOpen failed to load with error code: " +
                                std::string(failure.code_name()));
}

// The show hid every banner first, so a failed show puts them back as a dismissal does.
void ApplovinAppopen_AdManager::AppOpenDisplayFailed(const std::string& adUnitId,
                                                     const platform::network2::Failure& failure) {
    if (adUnitId != AppOpenAdUnitId) {
        return;
    }
    RetryOnce_AdRequest();
    All_AdsManager::gated_trace("AppOpen failed to display with error code: " +
                                std::string(failure.code_name()));
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->show_banner_rectangle_adaptive_after_app_open();
    }
}

void ApplovinAppopen_AdManager::AppOpenClicked(const std::string& adUnitId) {
    if (adUnitId == AppOpenAdUnitId) {
        All_AdsManager::gated_trace("AppOpen clicked");
    }
}

void ApplovinAppopen_AdManager::AppOpenHidden(const std::string& adUnitId) {
    if (adUnitId != AppOpenAdUnitId) {
        return;
    }
    All_AdsManager::gated_trace("AppOpen dismissed");
    // The dismissed ad is spent, so the next one is loaded at once for the following show.
    LoadAppOpenAd();
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->show_banner_rectangle_adaptive_after_app_open();
    }
}

void ApplovinAppopen_AdManager::AppOpenRevenuePaid(const std::string& adUnitId,
                                                   const platform::network2::AdDetails& adInfo) {
    // Revenue reporting is shared by the network's units and lives in the coordinator; without a
    // coordinator the impression is not reported.
    if (adUnitId == AppOpenAdUnitId && Applovin_AdsManager::statics.Instance) {
        Applovin_AdsManager::statics.Instance->AdRevenuePaidEvent(adInfo);
    }
}
