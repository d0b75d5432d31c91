#pragma once

#include "engine/core/Engine.h"

// A turning wheel of a cut-scene car: 10 degrees a frame, until a career win cut-scene stops the wheels.
class wheel_Rotator : public engine::Component {
public:
    void Update() override;
};
