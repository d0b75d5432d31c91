#pragma once

#include "engine/core/Engine.h"

// A spinner of `speed` degrees about z each frame (turning clockwise), scaled by the game's time scale.
class rotatecircle1 : public engine::Component {
public:
    float speed = 0.0f;

    void Update() override;
};
