/*
 * Declares the component that requests, shows and reloads the second network's app-open ad. Its
 * public methods start the work, and the private handlers, subscribed to the SDK's events, carry
 * it on.
 */
#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SdkSubscriptions.h"
#include "platform/ads/network2/Values.h"

#include <string>

// The second network's app-open unit: the last step of the app-open show chain; one retry in its life.
class ApplovinAppopen_AdManager : public engine::Component {
public:
    struct Statics {
        engine::Ref<ApplovinAppopen_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    // Means that a load has succeeded at some time, not that an ad is ready now. The coordinator's
    // reconnect step reads it to skip the request.
    bool isAppopenAdLoaded = false;
    std::string AppOpenAdUnitId;
    int RAM_CHECK = 1000;
    // True once the single retry is used, by a failed load or a failed display.
    bool _retryOnce = false;

    void Start() override;
    void OnDestroy() override;

    void ShowAppOpenAd();
    void RequestApplovin_AppOpenAds();
    void LoadAppOpenAd();
    void RetryOnce_AdRequest();

    static const engine::Operations<ApplovinAppopen_AdManager> operations;

private:
    void AppOpenLoaded(const std::string& adUnitId);
    void AppOpenLoadFailed(const std::string& adUnitId, const platform::network2::Failure& failure);
    void AppOpenDisplayFailed(const std::string& adUnitId, const platform::network2::Failure& failure);
    void AppOpenClicked(const std::string& adUnitId);
    void AppOpenHidden(const std::string& adUnitId);
    void AppOpenRevenuePaid(const std::string& adUnitId, const platform::network2::AdDetails& adInfo);

    // Empty means not yet subscribed; the request code tests this to subscribe just once.
    SdkSubscriptions subscriptions_;
};
