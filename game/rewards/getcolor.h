#pragma once

#include "engine/core/Engine.h"

#include <string>

// A diagnostic: logs the colour of the image on its object every frame.
class getcolor : public engine::Component {
public:
    void Update() override;

    static std::string Format(const engine::Color& color);
};
