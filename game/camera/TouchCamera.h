#pragma once

#include "engine/core/Engine.h"

#include <array>
#include <optional>

// Pans, pinches and twists an orthographic camera with one or two fingers.
class TouchCamera : public engine::Component {
public:
    std::array<std::optional<engine::Vector2>, 2> oldTouchPositions;
    engine::Vector2 oldTouchVector;
    float oldTouchDistance = 0;

    void Update() override;

private:
    void drag(engine::Vector2 touch);
    void pinch(engine::Vector2 a, engine::Vector2 b);
    engine::Vector3 turned(engine::Vector2 screen) const;
};
