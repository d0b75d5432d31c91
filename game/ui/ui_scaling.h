#pragma once

#include "engine/core/Engine.h"

// A pulse: the scale runs from `minScale` to `maxScale` and back, a triangle wave of period 2 / `speed`
// seconds of game time.
class ui_scaling : public engine::Component {
public:
    engine::Vector3 minScale{0.5f, 0.5f, 0.5f};
    engine::Vector3 maxScale{2.0f, 2.0f, 2.0f};
    float speed = 1.0f;

    void Update() override;

    // 0 at t = 0, 1 at t = 1 / speed, 0 again at 2 / speed.
    static float Wave(float t, float speed);
};
