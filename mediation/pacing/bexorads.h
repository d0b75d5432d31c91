#pragma once

#include "engine/core/Engine.h"

#include <string_view>

// The start value of the counters of `bexorads` and `backadscript`; nothing writes it.
inline constexpr std::string_view kOnBackAdCounterKey = "on_back_Ad_counter";

// A pacing script for the scenes to bind: its counter runs the overlay on every second call, and its
// loading-step operations set the banners and ask for an interstitial.
class bexorads : public engine::Component {
public:
    struct Statics {
        engine::Ref<bexorads> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    int on_back_Ad_counter = 0;
    engine::Ref<engine::GameObject> loading_for_ads; // the overlay

    void Start() override;

    void CallbackadScript();
    void callonloading10percent();
    void callAdonloading70percent();
    void callAdonloading90percent();
    void callThisAfterLoadingHundredpercent();

    static const engine::Operations<bexorads> operations;
};
