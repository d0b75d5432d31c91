#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkFullScreen.h"

#include <string>
#include <vector>

// The first network's rewarded interstitial: the rewarded path of devices at or below the rewarded floor. It
// always loads the first unit id of its list.
class RewardedInterstitial_AdManager : public FirstNetworkFullScreen {
public:
    struct Statics {
        engine::Ref<RewardedInterstitial_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    Ad rewardedInterstitialAd;
    bool isRewardedInterstitialAdLoaded = false;
    std::vector<std::string> interstitialAdUnitIDs;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    int _Count = 0;
    int RetryAttempt = 0;

    void Start() override;

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    static const engine::Operations<RewardedInterstitial_AdManager> operations;

protected:
    const Format& format() const override { return rewarded_interstitial_format; }
    Ad& held_ad() override { return rewardedInterstitialAd; }
    bool& loaded_flag() override { return isRewardedInterstitialAdLoaded; }
    int& retry_counter() override { return RetryAttempt; }
    const std::string* unit_id() const override { return UnitIdList::entry(interstitialAdUnitIDs, _Count); }
};
