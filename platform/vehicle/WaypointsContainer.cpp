/*
 * Reads route points by an index that may run past either end and places them in the world.
 */
#include "platform/vehicle/WaypointsContainer.h"

#include "engine/core/Transform.h"

namespace platform {

// The second modulo lifts C++'s negative remainders: with 5 points, -1 gives -1 + 5 = 4. An empty
// route would divide by zero, so callers test for it first.
int WaypointsContainer::wrap(int i) const {
    const int n = count();
    return ((i % n) + n) % n;
}

WaypointsContainer::InWorld::InWorld(const WaypointsContainer& route)
    : route_(route), scale_(route.transform().lossyScale()) {
    route.transform().GetPositionAndRotation(origin_, rotation_);
}

// The sums of Transform::TransformPoint, so a point reads the same either way.
engine::Vector3 WaypointsContainer::InWorld::position(int i) const {
    if (route_.waypoints.empty()) {
        return origin_;
    }
    const engine::Vector3 local = route_.waypoints[static_cast<std::size_t>(route_.wrap(i))].position;
    return origin_ + rotation_ * engine::Vector3::Scale(scale_, local);
}

float WaypointsContainer::target_speed(int i) const {
    return waypoints.empty() ? 0.0f : waypoints[static_cast<std::size_t>(wrap(i))].targetSpeed;
}

} // namespace platform
