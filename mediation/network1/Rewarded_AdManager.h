/*
 * Describes a rewarded ad to the shared full-screen base: the state lives in public fields, and
 * the protected overrides lend it out, with the unit id picked from a list by index.
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkFullScreen.h"

#include <functional>
#include <string>
#include <vector>

// The first network's primary rewarded ad; it always loads the first unit id of its list.
class Rewarded_AdManager : public FirstNetworkFullScreen {
public:
    struct Statics {
        engine::Ref<Rewarded_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    Ad rewardedAd;
    bool isRewardedAdLoaded = false;
    std::vector<std::string> rewardedAdUnitIDs;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    int _RewardedCount = 0;
    int rewardedRetryAttempt = 0;
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    std::function<void()> _RewardedCallback;

    void Start() override;

    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void GrantReward();

    static const engine::Operations<Rewarded_AdManager> operations;

protected:
    const Format& format() const override { return rewarded_format; }
    Ad& held_ad() override { return rewardedAd; }
    bool& loaded_flag() override { return isRewardedAdLoaded; }
    int& retry_counter() override { return rewardedRetryAttempt; }
    // Null when the list is empty or the index falls outside it: with two ids, 1 gives the second,
    // while 2 or -1 gives null. The pointer refers into the vector, so changing the list can leave
    // it dangling.
    const std::string* unit_id() const override {
        return UnitIdList::entry(rewardedAdUnitIDs, _RewardedCount);
    }
};
