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

    // The route in world axes with the container's placement read once: a walk over many points reads the
    // hierarchy once, not three times a point. Valid while the container neither moves nor changes.
    class InWorld {
    public:
        explicit InWorld(const WaypointsContainer& route);
        engine::Vector3 position(int i) const;
        engine::Vector3 origin() const { return origin_; }

    private:
        const WaypointsContainer& route_;
        engine::Vector3 origin_;
        engine::Quaternion rotation_;
        engine::Vector3 scale_;
    };

    std::vector<Waypoint> waypoints;

    int count() const { return static_cast<int>(waypoints.size()); }
    // The point of index `i` wrapped round the route, in world axes; the object's place when empty.
    engine::Vector3 world_position(int i) const { return InWorld(*this).position(i); }
    InWorld in_world() const { return InWorld(*this); }
    float target_speed(int i) const;

private:
    int wrap(int i) const;
};

} // namespace platform
