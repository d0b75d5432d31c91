#pragma once

#include "engine/core/Engine.h"

// An inert component: it keeps its first copy in `Instance`; every other operation does nothing.
class AdaptiveBanner_AdManager : public engine::Component {
public:
    struct Statics {
        engine::Ref<AdaptiveBanner_AdManager> Instance;
    };
    static engine::ProcessStatics<Statics> statics;

    void Start() override;

    void CreateBannerView() {}
    void RequestAdaptiveBannerAd() {}
    void ListenToAdEvents() {}
    void DestroyAdaptiveBannerAd() {}
    void HideAdaptiveBannerAd() {}
    void ShowAdaptiveBannerAd() {}

    static const engine::Operations<AdaptiveBanner_AdManager> operations;
};
