#pragma once

#include "engine/core/Engine.h"

// The store camera: follows its target, holding it at a viewport point and depth.
class SmoothCamera2D : public engine::Component {
public:
    float dampTime = 0.15f;
    engine::Ref<engine::Transform> target;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.5f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 velocity;
};
