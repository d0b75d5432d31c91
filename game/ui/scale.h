#pragma once

#include "engine/core/Engine.h"

// An endless tip of 45 degrees about its own x axis every second.
class scale : public engine::Component {
public:
    void Start() override;
};
