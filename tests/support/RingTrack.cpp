/*
 * Places walls and waypoints by angle around the origin, all through on_circle. The caller gets
 * plain pointers to objects that build() creates in the scene.
 */
#include "tests/support/RingTrack.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ChainCollider.h"
#include "platform/vehicle/WaypointsContainer.h"

#include <cmath>
#include <vector>

namespace {

constexpr float full_turn = 6.2831853f;

} // namespace

engine::Vector2 RingTrack::on_circle(float radius, float t) {
    // The second component becomes world z when the waypoints are made.
    return {-radius * std::cos(t), radius * std::sin(t)};
}

RingTrack RingTrack::build(float radius, float width, int wall_segments, int waypoints) {
    RingTrack track;
    track.walls = &engine::GameObject::Create("walls");
    for (float r : {radius - width * 0.5f, radius + width * 0.5f}) {
        std::vector<engine::Vector2> points;
        const int n = wall_segments / 2;
        points.reserve(n);
        // The loop stops before the full turn, so the first point is not repeated at the end.
        for (int i = 0; i < n; ++i) {
            points.push_back(on_circle(r, full_turn * static_cast<float>(i) / static_cast<float>(n)));
        }
        track.walls->AddComponent<engine::ChainCollider>().set_points(points, true);
    }
    auto& route_object = engine::GameObject::Create("route");
    track.route = &route_object.AddComponent<platform::WaypointsContainer>();
    // With 36 waypoints the first lies 10 degrees past the start and the last completes the lap at
    // the start.
    for (int i = 1; i <= waypoints; ++i) {
        const engine::Vector2 p =
            on_circle(radius, full_turn * static_cast<float>(i) / static_cast<float>(waypoints));
        track.route->waypoints.push_back({{p.x, 0, p.y}});
    }
    return track;
}
