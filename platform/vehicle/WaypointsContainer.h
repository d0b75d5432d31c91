#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace platform {

// An AI route: points in this object's axes, driven in order and round again.
class WaypointsContainer : public engine::Component {
public:
    struct Waypoint {
        engine::Vector3 position;
        float targetSpeed = 0; // km/h; 0 leaves the pace to the driver
    };

    std::vector<Waypoint> waypoints;

    int count() const { return static_cast<int>(waypoints.size()); }
    // The point of index `i` wrapped round the route, in world axes; the object's place when empty.
    engine::Vector3 world_position(int i) const;
    float target_speed(int i) const;

private:
    int wrap(int i) const;
};

} // namespace platform
