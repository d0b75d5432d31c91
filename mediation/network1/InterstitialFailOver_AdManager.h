/*
 * Gives the shared full-screen logic its storage for an interstitial with one unit id. The base
 * reads and writes these fields through the protected accessors, so a load or failure there shows
 * up directly in the public members. Rotation is not overridden, so each reload uses the same id.
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkFullScreen.h"

#include <string>

// The first network's fail-over interstitial: one unit id.
class InterstitialFailOver_AdManager : public FirstNetworkFullScreen {
public:
    struct Statics {
        engine::Ref<InterstitialFailOver_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    Ad interstitialAd;
    Ad interstitialAdFloring; // a second slot nothing fills
    bool isInterstitialAdLoaded = false;
    std::string interstitialAdUnitIDs;
    int interstitialRetryAttempt = 0;

    void Start() override;

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();

    static const engine::Operations<InterstitialFailOver_AdManager> operations;

protected:
    const Format& format() const override { return interstitial_format; }
    Ad& held_ad() override { return interstitialAd; }
    bool& loaded_flag() override { return isInterstitialAdLoaded; }
    int& retry_counter() override { return interstitialRetryAttempt; }
    // An empty id becomes null, which makes a request warn and stop before it touches the held ad.
    const std::string* unit_id() const override { return single(interstitialAdUnitIDs); }
};
