#pragma once

#include "engine/core/Engine.h"

// Shadows cost too much on small devices: off below 4500 MB of RAM.
class RenderPipelineSettings : public engine::Component {
public:
    void Start() override;
};
