#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

#include <string>

// A slider bar that fills once per frame and then loads the main menu or a named level.
class Splash : public engine::Component {
public:
    engine::Ref<engine::Slider> loadingSlider;
    float loading_Speed = 0.001f;
    bool isGameLevel = false;
    std::string level_name;

    void OnEnable() override;
    void OnDisable() override;

    engine::Routine fill_bar();

    static const engine::Operations<Splash> operations;
};
