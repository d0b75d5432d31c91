#pragma once

#include "engine/core/Engine.h"

#include <functional>

// The single entry through which screens show full-screen ads: two interstitial orders and the rewarded
// order, which relays the network's reward to the screen's callback.
class NewAdsSettings_RC : public engine::Component {
public:
    using RewardCallback = std::function<void()>;

    struct Statics {
        engine::Ref<NewAdsSettings_RC> Instance;
    };
    static engine::ProcessStatics<Statics> statics;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    RewardCallback _RewardedCallback;

    void Awake() override;

    void ShowInterstitialAd();
    void ShowSplashNGamePlayInterstitialAd();
    // The callback runs at most once, on the main thread, and only when the showing network reports the
    // reward; no failure is ever reported.
    void ShowRewardedAd(RewardCallback callback);
    void GrantReward();

    static const engine::Operations<NewAdsSettings_RC> operations;

private:
    bool show_primary_interstitial();
    bool show_failover_interstitial();
    bool show_third_network_interstitial();
};
