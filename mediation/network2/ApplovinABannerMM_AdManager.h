#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network2/SecondNetworkBannerSlot.h"

// The adaptive slot: the second network's banner, else the first network's anchored adaptive view.
class ApplovinABannerMM_AdManager : public SecondNetworkBannerSlot {
public:
    struct Statics {
        engine::Ref<ApplovinABannerMM_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    void Start() override;

    // newPosition: a second-network code for the banner; firstNetworkPosition: a first-network code for the
    // fallback view.
    void ShowBannerAd(int newPosition, int firstNetworkPosition) {
        show_slot(newPosition, firstNetworkPosition);
    }
    void ChangeBannerPosition(int newPosition) { move_unit(newPosition); }

    static const engine::Operations<ApplovinABannerMM_AdManager> operations;

protected:
    void hide_first_network_view() override;
    void show_first_network_view(int firstNetworkPosition) override;
    void configure_unit() override;
};
