/*
 * Supplies the shared banner logic with the view, state and settings of a medium rectangle. The
 * base works on these fields through the accessors and calls back through the hide and destroy
 * overrides, so the slot's own steps run even when the base starts the action.
 */
#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network1/FirstNetworkBanner.h"

#include <string>
#include <vector>

// The first network's medium rectangle: the MREC slot's fallback. Screens hide it directly.
class RectBanner_AdManager : public FirstNetworkBanner {
public:
    struct Statics {
        engine::Ref<RectBanner_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    View bannerViewRect;
    std::vector<std::string> rectBannerAdUnitIDs;
    int rectBannerAdPosition = 0; // first-network position code
    bool isRectBannerAdLoaded = false;
    int _rectBannerCount = 0;
    int rectangleRetryAttempt = 0;

    void Start() override;

    void RequestRectBannerAd();
    // RectPosition: a first-network position code.
    void ShowRectBannerAd(int RectPosition);
    // Takes no position, unlike ShowRectBannerAd().
    void ShowRectBannerAdadmob();
    void HideRectBannerAd();
    void DestroyRectBannerAd();

    static const engine::Operations<RectBanner_AdManager> operations;

protected:
    View& view() override { return bannerViewRect; }
    bool& loaded_flag() override { return isRectBannerAdLoaded; }
    int& retry_counter() override { return rectangleRetryAttempt; }
    // The raw index, without a range check against the id list.
    int unit_index() const override { return _rectBannerCount; }
    std::vector<std::string>& unit_ids() override { return rectBannerAdUnitIDs; }
    int creation_position() const override { return rectBannerAdPosition; }
    platform::network1::BannerSize size() const override {
        return platform::network1::BannerSize::medium_rectangle();
    }
    // Must stay equal to the name registered in `operations`.
    std::string_view request_operation() const override { return "RequestRectBannerAd"; }
    void hide_twin() override;
    void hide_both() override;
    // Goes through the full operation, so a destroy begun by the base also clears the hub's
    // showing flag and advances the unit id.
    void destroy_operation() override { DestroyRectBannerAd(); }
};
