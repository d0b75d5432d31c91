/*
 * Stores the standard banner's view, unit ids and counters, and exposes them to the shared banner
 * base through the protected overrides. The base holds the request, retry and show logic and
 * changes the view, flag and retry counter by reference.
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkBanner.h"

#include <string>
#include <vector>

// The first network's standard banner: the standard slot's fallback.
class BannerNormal_AdManager : public FirstNetworkBanner {
public:
    struct Statics {
        engine::Ref<BannerNormal_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    View bannerView;
    bool isBannerAdLoaded = false;
    // Index into bannerAdUnitIDs; the base only reads it, through unit_index().
    int _bannerCount = 0;
    std::vector<std::string> bannerAdUnitIDs;
    // Used when a view is created. ShowBannerAd moves the view to its own argument and leaves this
    // field alone.
    int bannerAdPosition = 0; // first-network position code
    // Failed loads since the last success; a successful load sets it back to 0.
    int bannerRetryAttempt = 0;

    void Start() override;

    void RequestBannerAd();
    // RectPosition: a first-network position code.
    void ShowBannerAd(int RectPosition);
    void HideBannerAd();
    void DestroyBannerAd();
    void LogResponseInfo();
    void ShowBannerAdadmob();
    void ShowBannerAdafter_appopen();

    static const engine::Operations<BannerNormal_AdManager> operations;

protected:
    View& view() override { return bannerView; }
    bool& loaded_flag() override { return isBannerAdLoaded; }
    int& retry_counter() override { return bannerRetryAttempt; }
    int unit_index() const override { return _bannerCount; }
    std::vector<std::string>& unit_ids() override { return bannerAdUnitIDs; }
    int creation_position() const override { return bannerAdPosition; }
    // Must stay equal to the name in the operations table, because retries are scheduled by this
    // string.
    std::string_view request_operation() const override { return "RequestBannerAd"; }
    void destroy_operation() override { DestroyBannerAd(); }
    platform::network1::BannerSize size() const override {
        return platform::network1::BannerSize::standard();
    }
    void hide_twin() override;
    void hide_both() override;
};
