#pragma once

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace platform {

// A control's place on the screen in pixels, its rect transform read against the whole screen.
struct ScreenRect {
    engine::Vector2 min, max;

    static ScreenRect of(const engine::RectTransform& rect);
    bool contains(engine::Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    engine::Vector2 centre() const { return (min + max) * 0.5f; }
};

} // namespace platform
