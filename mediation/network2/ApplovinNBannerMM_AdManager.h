#pragma once

#include "engine/core/ProcessStatics.h"
#include "mediation/network2/SecondNetworkBannerSlot.h"

// The standard slot: the second network's banner where it was created, else the first network's standard
// view.
class ApplovinNBannerMM_AdManager : public SecondNetworkBannerSlot {
public:
    struct Statics {
        engine::Ref<ApplovinNBannerMM_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    void Start() override;

    // A first-network code: it only places the fallback view.
    void ShowBannerAd(int firstNetworkPosition) { show_slot(std::nullopt, firstNetworkPosition); }

protected:
    void hide_first_network_view() override;
    void show_first_network_view(int firstNetworkPosition) override;
};
