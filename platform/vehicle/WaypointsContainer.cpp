#include "platform/vehicle/WaypointsContainer.h"

#include "engine/core/Transform.h"

namespace platform {

int WaypointsContainer::wrap(int i) const {
    const int n = count();
    return ((i % n) + n) % n;
}

engine::Vector3 WaypointsContainer::world_position(int i) const {
    if (waypoints.empty()) {
        return transform().position();
    }
    return transform().TransformPoint(waypoints[static_cast<std::size_t>(wrap(i))].position);
}

float WaypointsContainer::target_speed(int i) const {
    return waypoints.empty() ? 0.0f : waypoints[static_cast<std::size_t>(wrap(i))].targetSpeed;
}

} // namespace platform
