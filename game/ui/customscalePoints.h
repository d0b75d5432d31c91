#pragma once

#include "engine/core/Engine.h"

// An endless punch of its own scale by (`x`, `y`, `z`).
class customscalePoints : public engine::Component {
public:
    float duration = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void Start() override;
};
