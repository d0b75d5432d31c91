#pragma once

#include "engine/core/Engine.h"

// Removes its own object 0.5 s of game time after it first runs.
class canvas_start : public engine::Component {
public:
    void Start() override;
    void distroy_();

    static const engine::Operations<canvas_start> operations;
};
