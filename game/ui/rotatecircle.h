#pragma once

#include "engine/core/Engine.h"

// A spinner: −8 degrees about z each frame, scaled by the game's time scale.
class rotatecircle : public engine::Component {
public:
    void Update() override;
};
