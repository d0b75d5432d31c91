#pragma once

#include "engine/core/Engine.h"

// A pacing script for the scenes to bind: from a start of 0 or 1 its counter runs the overlay on every call.
class backadscript : public engine::Component {
public:
    struct Statics {
        engine::Ref<backadscript> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    int on_back_Ad_counter = 0;
    engine::Ref<engine::GameObject> loading_for_ads; // the overlay

    void Awake() override;

    void CallbackadScript();

    static const engine::Operations<backadscript> operations;
};
