/*
 * Chooses which loaded full-screen ad to show and passes an earned reward back to the screen that
 * asked. Interstitials are tried in one of two network orders, ending at the first that shows. A
 * rewarded show leaves its callback and offer name in a single parked slot, which GrantReward
 * empties, records and runs. First-network shows park when the reward is reported, whereas the
 * third network's show is parked beforehand.
 */
#include "mediation/entry/NewAdsSettings_RC.h"

#include "mediation/network1/InterstitialFailOver_AdManager.h"
#include "mediation/network1/Interstitial_AdManager.h"
#include "mediation/network1/RewardedFailOver_AdManager.h"
#include "mediation/network1/RewardedInterstitial_AdManager.h"
#include "mediation/network1/Rewarded_AdManager.h"
#include "platform/ads/network1/FullScreenAd.h"
#include "platform/ads/network3/Sdk.h"

#include <memory>
#include <utility>

engine::ProcessStatics<NewAdsSettings_RC::Statics> NewAdsSettings_RC::statics;

using engine::Device;
using platform::network1::FullScreenAd;

const engine::Operations<NewAdsSettings_RC> NewAdsSettings_RC::operations{
    {"ShowInterstitialAd", &NewAdsSettings_RC::ShowInterstitialAd},
    {"ShowSplashNGamePlayInterstitialAd", &NewAdsSettings_RC::ShowSplashNGamePlayInterstitialAd},
    {"GrantReward", &NewAdsSettings_RC::GrantReward},
};

namespace {

bool offline() {
    return Device::internetReachability() == engine::Reachability::None;
}

// Strict: the device needs more RAM than the floor.
bool above(int floor) {
    return Device::systemMemorySize() > floor;
}

bool can_show(const std::shared_ptr<FullScreenAd>& ad) {
    return ad && ad->can_show();
}

// False tells the caller that nothing was shown and the next source may be tried.
bool show_if_ready(const std::shared_ptr<FullScreenAd>& ad, int floor) {
    if (!can_show(ad) || !above(floor)) {
        return false;
    }
    ad->show();
    return true;
}

// One show's callback: a network that repeats its reward notification still pays once.
struct PendingReward {
    NewAdsSettings_RC::RewardCallback callback;
    std::string offer;
    bool paid = false;
};

bool show_rewarded(const std::shared_ptr<FullScreenAd>& ad, NewAdsSettings_RC& entry,
                   NewAdsSettings_RC::RewardCallback callback, std::string_view offer) {
    if (!can_show(ad)) {
        return false;
    }
    // The state is shared, so every copy of the handler sees the same paid flag.
    auto pending = std::make_shared<PendingReward>(PendingReward{std::move(callback), std::string(offer)});
    ad->show(
        [entry = engine::Ref<NewAdsSettings_RC>(entry), pending](const platform::network1::EarnedReward&) {
            // The reward may arrive after the component is destroyed; the reference is then empty
            // and nothing is parked.
            if (pending->paid || !entry) {
                return;
            }
            // Marked before the callback runs, so a notification repeated from inside it is
            // already refused.
            pending->paid = true;
            entry->park_reward(std::move(pending->callback), pending->offer);
            entry->GrantReward();
        });
    return true;
}

} // namespace

void NewAdsSettings_RC::Awake() {
    statics.Instance = this;
}

bool NewAdsSettings_RC::show_primary_interstitial() {
    const auto& m = Interstitial_AdManager::statics.Instance;
    return m && show_if_ready(m->interstitialAd, m->RAM_CHECK);
}

bool NewAdsSettings_RC::show_failover_interstitial() {
    const auto& m = InterstitialFailOver_AdManager::statics.Instance;
    return m && show_if_ready(m->interstitialAd, m->RAM_CHECK);
}

bool NewAdsSettings_RC::show_third_network_interstitial() {
    auto& sdk = platform::network3::Sdk::get();
    if (!sdk.interstitial_ready()) {
        return false;
    }
    sdk.show_interstitial();
    return true;
}

void NewAdsSettings_RC::ShowInterstitialAd() {
    if (offline()) {
        return;
    }
    // Each helper returns true only after showing, and the short-circuit stops there, so one call
    // shows at most one ad.
    if (show_third_network_interstitial() || show_primary_interstitial()) {
        return;
    }
    show_failover_interstitial();
}

void NewAdsSettings_RC::ShowSplashNGamePlayInterstitialAd() {
    if (offline()) {
        return;
    }
    if (show_primary_interstitial() || show_failover_interstitial()) {
        return;
    }
    show_third_network_interstitial();
}

void NewAdsSettings_RC::ShowRewardedAd(RewardCallback callback, std::string_view offer) {
    // Counted ahead of the checks, so a request made offline still appears in the tally.
    ++statics.rewarded.asked;
    statics.rewarded.last_offer = offer;
    const auto& rewarded = Rewarded_AdManager::statics.Instance;
    if (offline() || !rewarded) {
        return;
    }
    // RAM decides the format. With floors of 3000 here and 1000 for the rewarded interstitial, a
    // 4000 MB device gets a rewarded video, while one with 2000 MB, or exactly 3000, falls through
    // to the rewarded interstitial.
    if (above(rewarded->RAM_CHECK)) {
        auto& sdk = platform::network3::Sdk::get();
        if (sdk.rewarded_video_available()) {
            // This network's show call takes no handler, so the callback must be waiting before
            // the ad opens for GrantReward to find it.
            park_reward(std::move(callback), offer);
            sdk.show_rewarded_video();
            return;
        }
        // Passed as a copy, because the fail-over below still needs the callback if this ad is not
        // ready.
        if (show_rewarded(rewarded->rewardedAd, *this, callback, offer)) {
            return;
        }
        const auto& failover = RewardedFailOver_AdManager::statics.Instance;
        if (failover) {
            show_rewarded(failover->rewardedAd, *this, std::move(callback), offer);
        }
        return;
    }
    const auto& interstitial = RewardedInterstitial_AdManager::statics.Instance;
    if (interstitial && above(interstitial->RAM_CHECK)) {
        show_rewarded(interstitial->rewardedInterstitialAd, *this, std::move(callback), offer);
    }
}

void NewAdsSettings_RC::park_reward(RewardCallback callback, std::string_view offer) {
    // There is one slot: parking again replaces a callback that has not been granted.
    _RewardedCallback = std::move(callback);
    rewarded_offer_ = offer;
}

void NewAdsSettings_RC::GrantReward() {
    if (!_RewardedCallback) {
        return;
    }
    std::vector<std::string>& paid = statics.rewarded.paid;
    // Bounds the list by dropping the oldest entry: with 256 kept, the next payment removes the
    // first and the size stays 256.
    if (paid.size() >= paid_kept) {
        paid.erase(paid.begin());
    }
    // Recorded before the callback runs, since a new show started there may park another offer
    // under the same field.
    paid.push_back(rewarded_offer_);
    // Taken out first: the callback may start another show, which parks its own.
    RewardCallback callback = std::exchange(_RewardedCallback, nullptr);
    callback();
}
