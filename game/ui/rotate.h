#pragma once

#include "engine/core/Engine.h"

// An endless tick of 7 degrees about its own z axis every 0.8 s.
class rotate : public engine::Component {
public:
    void Start() override;
};
