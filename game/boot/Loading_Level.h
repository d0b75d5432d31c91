#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

// The slider bar inside a level: routes by the race's home and next requests once it is full.
class Loading_Level : public engine::Component {
public:
    engine::Ref<engine::Slider> loadingSlider;
    float loading_Speed = 0.01f;
    bool isTempLoading = false;

    struct Statics {
        // True until the first bar of the process begins; later bars run faster.
        bool isInterstitial = true;
    };
    static engine::ProcessStatics<Statics> statics;

    void OnEnable() override;
    void OnDisable() override;

    engine::Routine fill_bar();

    static const engine::Operations<Loading_Level> operations;

private:
    void when_full();
};
