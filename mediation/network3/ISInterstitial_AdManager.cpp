/*
 * Loads and shows the third network's full-screen ads and keeps the app-open guard in
 * All_AdsManager in step with their events. IS_AdsManager makes the first request through
 * Instance; that request subscribes the handlers, and the SDK's events drive the rest. Ready, load
 * failure and show failure lower the guard, while opened, clicked, show success and closed raise
 * it. A close also requests the next ad, so loading goes on without the coordinator.
 */
#include "mediation/network3/ISInterstitial_AdManager.h"

#include "mediation/common/AdGates.h"
#include "mediation/common/FirstInstance.h"
#include "mediation/hub/All_AdsManager.h"
#include "platform/ads/network3/Sdk.h"

engine::ProcessStatics<ISInterstitial_AdManager::Statics> ISInterstitial_AdManager::statics;

const engine::Operations<ISInterstitial_AdManager> ISInterstitial_AdManager::operations{
    {"RequestIS_InterstitialAds", &ISInterstitial_AdManager::RequestIS_InterstitialAds},
    {"ShowInterstitialAd", &ISInterstitial_AdManager::ShowInterstitialAd},
};

namespace {

using platform::network3::AdDescription;
using platform::network3::Error;

// One flag serves both ad types: the rewarded-video handlers write it too, so neither class may
// assume that it still holds the value it last set.
void set_guard(bool shown) {
    All_AdsManager::statics._AdShownCheckForAppOpen = shown;
}

} // namespace

void ISInterstitial_AdManager::Start() {
    claim_instance(statics.Instance, *this);
}

void ISInterstitial_AdManager::OnDestroy() {
    subscriptions_.clear();
}

// The gate comes first, so a refused request adds no handlers and starts no load.
void ISInterstitial_AdManager::RequestIS_InterstitialAds() {
    if (!request_allowed(RAM_CHECK)) {
        return;
    }
    auto& sdk = platform::network3::Sdk::get();
    // Reloads after a close come back through here, and a second set of handlers would make each
    // event run twice.
    if (subscriptions_.empty()) {
        auto& events = sdk.interstitial;
        engine::Ref<ISInterstitial_AdManager> self = this;
        subscriptions_.add(events.ready, self, &ISInterstitial_AdManager::InterstitialOnAdReadyEvent);
        subscriptions_.add(events.load_failed, self, &ISInterstitial_AdManager::InterstitialOnAdLoadFailed);
        subscriptions_.add(events.opened, self, &ISInterstitial_AdManager::InterstitialOnAdOpenedEvent);
        subscriptions_.add(events.clicked, self, &ISInterstitial_AdManager::InterstitialOnAdClickedEvent);
        subscriptions_.add(events.show_succeeded, self,
                           &ISInterstitial_AdManager::InterstitialOnAdShowSucceededEvent);
        subscriptions_.add(events.show_failed, self,
                           &ISInterstitial_AdManager::InterstitialOnAdShowFailedEvent);
        subscriptions_.add(events.closed, self, &ISInterstitial_AdManager::InterstitialOnAdClosedEvent);
    }
    // Loading follows the subscription, so the ready or failed event of this very request finds
    // its handler.
    sdk.load_interstitial();
}

// Readiness is asked of the SDK at the moment of showing, not read from isInterstitialAdLoaded. A
// call that comes too early only logs; it starts no load.
void ISInterstitial_AdManager::ShowInterstitialAd() {
    if (!device_reachable()) {
        return;
    }
    auto& sdk = platform::network3::Sdk::get();
    if (sdk.interstitial_ready()) {
        sdk.show_interstitial();
    } else {
        engine::Debug::Log("Interstitial ad is not ready yet.");
    }
}

void ISInterstitial_AdManager::InterstitialOnAdReadyEvent(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("InterstitialOnAdReadyEvent With AdInfo " + adInfo.describe());
    set_guard(false);
    isInterstitialAdLoaded = true;
}

// Starts no new load; within this class only the closed event does that.
void ISInterstitial_AdManager::InterstitialOnAdLoadFailed(const Error& error) {
    All_AdsManager::gated_trace("InterstitialOnAdLoadFailed With Error " + error.describe());
    set_guard(false);
}

void ISInterstitial_AdManager::InterstitialOnAdOpenedEvent(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("InterstitialOnAdOpenedEvent With AdInfo " + adInfo.describe());
    set_guard(true);
}

void ISInterstitial_AdManager::InterstitialOnAdClickedEvent(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("InterstitialOnAdClickedEvent With AdInfo " + adInfo.describe());
    set_guard(true);
}

void ISInterstitial_AdManager::InterstitialOnAdShowSucceededEvent(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("InterstitialOnAdShowSucceededEvent With AdInfo " + adInfo.describe());
    set_guard(true);
}

void ISInterstitial_AdManager::InterstitialOnAdShowFailedEvent(const Error& error,
                                                               const AdDescription& adInfo) {
    All_AdsManager::gated_trace("InterstitialOnAdShowFailedEvent With Error " + error.describe() +
                                " And AdInfo " + adInfo.describe());
    set_guard(false);
}

void ISInterstitial_AdManager::InterstitialOnAdClosedEvent(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("InterstitialOnAdClosedEvent With AdInfo " + adInfo.describe());
    // The guard stays raised past the close until the reload reports ready or failed. It is set
    // before the request because a load event delivered during that call would otherwise be
    // overwritten.
    set_guard(true);
    RequestIS_InterstitialAds();
}
