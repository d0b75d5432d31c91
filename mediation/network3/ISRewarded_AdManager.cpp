/*
 * Loads the third network's rewarded videos, passes an earned reward on to NewAdsSettings_RC and
 * keeps the app-open guard in All_AdsManager in step with the video's events. IS_AdsManager makes
 * the first request through Instance, which also subscribes the handlers. Available, unavailable
 * and show failure lower the guard; opened, clicked, rewarded and closed raise it. Each close
 * requests the next video. Showing a video is not part of this class.
 */
#include "mediation/network3/ISRewarded_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/All_AdsManager.h"
#include "platform/ads/network3/Sdk.h"

engine::ProcessStatics<ISRewarded_AdManager::Statics> ISRewarded_AdManager::statics;

const engine::Operations<ISRewarded_AdManager> ISRewarded_AdManager::operations{
    {"RequestIS_RewardedAds", &ISRewarded_AdManager::RequestIS_RewardedAds},
};

namespace {

using platform::network3::AdDescription;
using platform::network3::Error;
using platform::network3::Placement;

// Writes the same flag as the interstitial handlers, so an event of either ad type replaces what
// the other one set.
void set_guard(bool shown) {
    All_AdsManager::statics._AdShownCheckForAppOpen = shown;
}

} // namespace

void ISRewarded_AdManager::Start() {
    claim_instance(statics.Instance, *this);
}

void ISRewarded_AdManager::OnDestroy() {
    subscriptions_.clear();
}

// No reachability test here: the SDK answers an offline load with "unavailable".
void ISRewarded_AdManager::RequestIS_RewardedAds() {
    // The memory size must exceed the threshold: with RAM_CHECK at 2500, a device reporting 2500
    // is turned away and one reporting 2501 goes on.
    if (engine::Device::systemMemorySize() <= RAM_CHECK) {
        return;
    }
    auto& sdk = platform::network3::Sdk::get();
    // Each close requests again, so the handlers are added just once; a doubled rewarded handler
    // would call GrantReward twice for one video.
    if (subscriptions_.empty()) {
        auto& events = sdk.rewarded_video;
        engine::Ref<ISRewarded_AdManager> self = this;
        subscriptions_.add(events.opened, self, &ISRewarded_AdManager::RewardedVideoOnAdOpenedEvent);
        subscriptions_.add(events.closed, self, &ISRewarded_AdManager::RewardedVideoOnAdClosedEvent);
        subscriptions_.add(events.available, self, &ISRewarded_AdManager::RewardedVideoOnAdAvailable);
        subscriptions_.add(events.unavailable, self, &ISRewarded_AdManager::RewardedVideoOnAdUnavailable);
        subscriptions_.add(events.show_failed, self, &ISRewarded_AdManager::RewardedVideoOnAdShowFailedEvent);
        subscriptions_.add(events.rewarded, self, &ISRewarded_AdManager::RewardedVideoOnAdRewardedEvent);
        subscriptions_.add(events.clicked, self, &ISRewarded_AdManager::RewardedVideoOnAdClickedEvent);
    }
    // Called after subscribing, so that the answer to this load, available or unavailable, reaches
    // the handlers above.
    sdk.load_rewarded_video();
}

void ISRewarded_AdManager::RewardedVideoOnAdOpenedEvent(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("RewardedVideoOnAdOpenedEvent With AdInfo " + adInfo.describe());
    set_guard(true);
}

void ISRewarded_AdManager::RewardedVideoOnAdClosedEvent(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("RewardedVideoOnAdClosedEvent With AdInfo " + adInfo.describe());
    // Raised before the reload, so that an available or unavailable event arriving during the
    // request has the last word. Until one of them arrives the guard stays up.
    set_guard(true);
    RequestIS_RewardedAds();
}

void ISRewarded_AdManager::RewardedVideoOnAdAvailable(const AdDescription& adInfo) {
    All_AdsManager::gated_trace("RewardedVideoOnAdAvailable With AdInfo " + adInfo.describe());
    set_guard(false);
    isRewardedAdLoaded = true;
}

// Lowers the guard that a preceding close left raised, but does not ask for another video.
void ISRewarded_AdManager::RewardedVideoOnAdUnavailable() {
    All_AdsManager::gated_trace("RewardedVideoOnAdUnavailable");
    set_guard(false);
}

void ISRewarded_AdManager::RewardedVideoOnAdShowFailedEvent(const Error& error, const AdDescription& adInfo) {
    All_AdsManager::gated_trace("RewardedVideoOnAdShowFailedEvent With Error " + error.describe() +
                                " And AdInfo " + adInfo.describe());
    set_guard(false);
}

void ISRewarded_AdManager::RewardedVideoOnAdRewardedEvent(const Placement& placement,
                                                          const AdDescription& adInfo) {
    All_AdsManager::gated_trace("RewardedVideoOnAdRewardedEvent With Placement " + placement.describe() +
                                " And AdInfo " + adInfo.describe());
    set_guard(true);
    // The reward hangs on this event alone, not on the close, so a video closed without it grants
    // nothing. With no entry point present the event only traces and raises the guard.
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->GrantReward();
    }
}

void ISRewarded_AdManager::RewardedVideoOnAdClickedEvent(const Placement& placement,
                                                         const AdDescription& adInfo) {
    All_AdsManager::gated_trace("RewardedVideoOnAdClickedEvent With Placement " + placement.describe() +
                                " And AdInfo " + adInfo.describe());
    set_guard(true);
}
