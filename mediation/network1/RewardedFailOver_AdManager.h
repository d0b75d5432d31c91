/*
 * Gives the shared full-screen base the data of a single rewarded unit. The protected overrides
 * hand out the ad, the loaded flag and the retry counter by reference, so what the base writes
 * through them lands in this class's public fields.
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkFullScreen.h"

#include <functional>
#include <string>

// The first network's fail-over rewarded ad: one unit id.
class RewardedFailOver_AdManager : public FirstNetworkFullScreen {
public:
    struct Statics {
        engine::Ref<RewardedFailOver_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    Ad rewardedAd;
    bool isRewardedAdLoaded = false;
    std::string rewardedAdUnitIDs;
    int rewardedRetryAttempt = 0;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    std::function<void()> _RewardedCallback;

    void Start() override;

    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void GrantReward();

    static const engine::Operations<RewardedFailOver_AdManager> operations;

protected:
    const Format& format() const override { return rewarded_format; }
    Ad& held_ad() override { return rewardedAd; }
    bool& loaded_flag() override { return isRewardedAdLoaded; }
    int& retry_counter() override { return rewardedRetryAttempt; }
    // The id is one plain string, so there is no list index to keep in range here.
    const std::string* unit_id() const override { return single(rewardedAdUnitIDs); }
};
