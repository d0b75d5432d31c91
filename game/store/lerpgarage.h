#pragma once

#include "engine/core/Engine.h"

// Eases its object towards a fixed position, a share of the remaining way each frame.
class lerpgarage : public engine::Component {
public:
    static constexpr float share_per_frame = 0.3f;

    engine::Vector3 finalposition;

    void Update() override;
};
