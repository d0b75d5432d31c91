#pragma once

#include "engine/core/Engine.h"

// Registers the main menu's canvas for the screens that look for it.
class EnableDisableSoundsMainMenu : public engine::Component {
public:
    struct Statics {
        engine::Ref<EnableDisableSoundsMainMenu> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::GameObject> CanvasForMainMenu;

    void Start() override { statics.instance = this; }
};
