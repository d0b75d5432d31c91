/*
 * Declares a component that is reached through a process-wide Instance: the coordinator calls the
 * request method on it, and the SDK calls the event handlers once that request has subscribed
 * them.
 */
#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SdkSubscriptions.h"
#include "platform/ads/network3/Values.h"

// Requests the third network's interstitials and handles its interstitial events (app-open guard, reload
// after each close).
class ISInterstitial_AdManager : public engine::Component {
public:
    struct Statics {
        // Claimed in Start, so the coordinator skips the interstitial request while no component
        // has got that far.
        engine::Ref<ISInterstitial_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    // Set by the ready event. ShowInterstitialAd does not depend on it.
    bool isInterstitialAdLoaded = false;
    // Threshold handed to request_allowed before each load; showing does not consult it.
    int RAM_CHECK = 1000;

    void Start() override;
    void OnDestroy() override;

    void RequestIS_InterstitialAds();
    void ShowInterstitialAd();

    void InterstitialOnAdReadyEvent(const platform::network3::AdDescription& adInfo);
    void InterstitialOnAdLoadFailed(const platform::network3::Error& error);
    void InterstitialOnAdOpenedEvent(const platform::network3::AdDescription& adInfo);
    void InterstitialOnAdClickedEvent(const platform::network3::AdDescription& adInfo);
    void InterstitialOnAdShowSucceededEvent(const platform::network3::AdDescription& adInfo);
    void InterstitialOnAdShowFailedEvent(const platform::network3::Error& error,
                                         const platform::network3::AdDescription& adInfo);
    void InterstitialOnAdClosedEvent(const platform::network3::AdDescription& adInfo);

    static const engine::Operations<ISInterstitial_AdManager> operations;

private:
    // Empty until the first request that passes the gate, which is how that request knows it must
    // subscribe.
    SdkSubscriptions subscriptions_;
};
