#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The single entry through which screens show full-screen ads: two interstitial orders and the rewarded
// order, which relays the network's reward to the screen's callback.
class NewAdsSettings_RC : public engine::Component {
public:
    using RewardCallback = std::function<void()>;

    // What the rewarded order did, for the runner's checks and reports. An offer is named by the function
    // that asked for the video.
    struct RewardedTally {
        int asked = 0;
        std::string last_offer;
        std::vector<std::string> paid; // offers whose reward reached their callback, oldest first
    };
    static constexpr std::size_t paid_kept = 256;

    struct Statics {
        engine::Ref<NewAdsSettings_RC> Instance;
        RewardedTally rewarded;
    };
    static engine::ProcessStatics<Statics> statics;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    RewardCallback _RewardedCallback;

    void Awake() override;

    void ShowInterstitialAd();
    void ShowSplashNGamePlayInterstitialAd();
    // The callback runs at most once, on the main thread, and only when the showing network reports the
    // reward; no failure is ever reported.
    void ShowRewardedAd(RewardCallback callback, std::string_view offer = __builtin_FUNCTION());
    void GrantReward();
    // The callback the next GrantReward runs, with the offer that asked for it.
    void park_reward(RewardCallback callback, std::string_view offer);

    static const engine::Operations<NewAdsSettings_RC> operations;

private:
    bool show_primary_interstitial();
    bool show_failover_interstitial();
    bool show_third_network_interstitial();

    std::string rewarded_offer_; // the offer of _RewardedCallback
};
