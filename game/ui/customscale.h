#pragma once

#include "engine/core/Engine.h"

// An endless small squeeze of its own scale.
class customscale : public engine::Component {
public:
    float duration = 1.0f;

    void Start() override;
};
