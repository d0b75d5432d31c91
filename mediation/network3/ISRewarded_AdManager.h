/*
 * Declares a component that the coordinator reaches through a process-wide Instance to request a
 * video; from then on the SDK's events call its handlers, and the closed handler requests again.
 */
#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SdkSubscriptions.h"
#include "platform/ads/network3/Values.h"

// Requests the third network's rewarded videos and handles its rewarded-video events; the reward goes to the
// entry point's pending callback.
class ISRewarded_AdManager : public engine::Component {
public:
    struct Statics {
        // Claimed in Start; while it is empty the coordinator leaves out the rewarded request.
        engine::Ref<ISRewarded_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    // Set when a video becomes available. The handlers here do not read it.
    bool isRewardedAdLoaded = false;
    // Exclusive lower bound for the device's memory size, compared directly in the request and not
    // through request_allowed.
    int RAM_CHECK = 2500;

    void Start() override;
    void OnDestroy() override;

    void RequestIS_RewardedAds();

    void RewardedVideoOnAdOpenedEvent(const platform::network3::AdDescription& adInfo);
    void RewardedVideoOnAdClosedEvent(const platform::network3::AdDescription& adInfo);
    void RewardedVideoOnAdAvailable(const platform::network3::AdDescription& adInfo);
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdShowFailedEvent(const platform::network3::Error& error,
                                          const platform::network3::AdDescription& adInfo);
    void RewardedVideoOnAdRewardedEvent(const platform::network3::Placement& placement,
                                        const platform::network3::AdDescription& adInfo);
    void RewardedVideoOnAdClickedEvent(const platform::network3::Placement& placement,
                                       const platform::network3::AdDescription& adInfo);

    static const engine::Operations<ISRewarded_AdManager> operations;

private:
    // Doubles as the mark that the handlers are in place: the request subscribes only while this
    // is empty, and OnDestroy empties it.
    SdkSubscriptions subscriptions_;
};
