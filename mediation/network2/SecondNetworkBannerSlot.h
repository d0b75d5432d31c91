#pragma once

#include "mediation/network2/SecondNetworkSlot.h"

#include <string>

// What the adaptive and the standard slot share: their banner fields and the banner operations of the slot
// interface.
class SecondNetworkBannerSlot : public SecondNetworkSlot {
public:
    bool isBannerAdLoaded = false;
    std::string BannerAdUnitId;
    int bannerAdPosition = 2; // second-network code: top right
    int RAM_CHECK = 2000;

    void Request_ApplovinBannerAds() { request(); }
    void HideBannerAd() { hide_unit(); }
    void DestroyBannerAd() { destroy_unit(); }
    void HideAlAdmobBothBanners() { hide_both(); }

    static const engine::Operations<SecondNetworkBannerSlot> operations;

protected:
    bool is_mrec() const override { return false; }
    bool& loaded_flag() override { return isBannerAdLoaded; }
    const std::string& unit_id() const override { return BannerAdUnitId; }
    int creation_position() const override { return bannerAdPosition; }
    int ram_floor() const override { return RAM_CHECK; }
};
