#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network2/SecondNetworkSlot.h"

#include <string>

// The MREC slot: the second network's MREC, else the first network's medium rectangle.
class ApplovinMREC_AdManager : public SecondNetworkSlot {
public:
    struct Statics {
        engine::Ref<ApplovinMREC_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    bool isMRECAdLoaded = false;
    std::string MRECAdUnitId;
    int MRECAdPosition = 2; // second-network code: top right
    int RAM_CHECK = 2500;

    void Start() override;

    // newPosition: a second-network code for the MREC; adPosition: a first-network code for the fallback.
    void ShowMRECAd(int newPosition, int adPosition) { show_slot(newPosition, adPosition); }
    void HideAlAdmobBothRectBanners() { hide_both(); }
    void HideMRECAd() { hide_unit(); }
    void ChangeBannerPosition(int newPosition) { move_unit(newPosition); }
    void Request_ApplovinMRECAd() { request(); }
    void DestroyMRECAd() { destroy_unit(); }

    static const engine::Operations<ApplovinMREC_AdManager> operations;

protected:
    bool is_mrec() const override { return true; }
    bool& loaded_flag() override { return isMRECAdLoaded; }
    const std::string& unit_id() const override { return MRECAdUnitId; }
    int creation_position() const override { return MRECAdPosition; }
    int ram_floor() const override { return RAM_CHECK; }
    void hide_first_network_view() override;
    void show_first_network_view(int firstNetworkPosition) override;
};
