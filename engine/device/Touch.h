#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // movement since the last frame
    float deltaTime = 0;   // seconds since the touch last changed
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Space, Return, UpArrow, DownArrow, LeftArrow, RightArrow, K, W, A, S, D };
inline constexpr int key_code_count = 12;

} // namespace engine
