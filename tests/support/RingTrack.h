#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace platform {
class WaypointsContainer;
}

// A round track about the origin: walls inside and outside the centre line and an AI route on it, driven
// clockwise seen from above (heading +Z at (-radius, 0)).
struct RingTrack {
    engine::GameObject* walls = nullptr;
    platform::WaypointsContainer* route = nullptr;

    static engine::Vector2 on_circle(float radius, float t);
    static RingTrack build(float radius, float width, int wall_segments, int waypoints);
};
