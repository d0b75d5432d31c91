/*
 * Gives the shared full-screen logic its storage for an interstitial that works through a list of
 * unit ids. The base changes the ad, loaded flag and retry count through references returned here.
 * On a close it calls rotate_unit_id() and then requests, so the index has moved before unit_id()
 * is read again.
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkFullScreen.h"

#include <string>
#include <vector>

// The first network's primary interstitial, with rotating unit ids.
class Interstitial_AdManager : public FirstNetworkFullScreen {
public:
    struct Statics {
        engine::Ref<Interstitial_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    Ad interstitialAd;
    Ad interstitialAdFloring; // a second slot nothing fills
    bool isInterstitialAdLoaded = false;
    std::vector<std::string> interstitialAdUnitIDs;
    // Index into the id list, used for both the next request and the paid report.
    int _interstitialCount = 0;
    int interstitialRetryAttempt = 0;

    void Start() override;

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();

    static const engine::Operations<Interstitial_AdManager> operations;

protected:
    const Format& format() const override { return interstitial_format; }
    Ad& held_ad() override { return interstitialAd; }
    bool& loaded_flag() override { return isInterstitialAdLoaded; }
    int& retry_counter() override { return interstitialRetryAttempt; }
    // Null for an index without an entry; the base tests for that before loading or reporting.
    const std::string* unit_id() const override {
        return UnitIdList::entry(interstitialAdUnitIDs, _interstitialCount);
    }
    void rotate_unit_id() override { UnitIdList::rotate(_interstitialCount, interstitialAdUnitIDs); }
};
