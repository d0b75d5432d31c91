/*
 * Builds a ring for driving tests entirely in the header: two wall loops on one object and a list
 * of waypoints on another. Both are placed through the same angle function, so walls and route
 * share one centre and direction.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/ChainCollider.h"
#include "platform/vehicle/WaypointsContainer.h"

#include <cmath>
#include <vector>

// A round track about the origin: walls inside and outside the centre line and an AI route on it, driven
// clockwise seen from above (heading +Z at (-radius, 0)).
struct RingTrack {
    engine::GameObject* walls = nullptr;
    platform::WaypointsContainer* route = nullptr;

    // Angle 0 is (-radius, 0) and a quarter turn is (0, radius), so growing angles follow the
    // driving direction.
    static engine::Vector2 on_circle(float radius, float t) {
        return {-radius * std::cos(t), radius * std::sin(t)};
    }

    static RingTrack build(float radius, float width, int wall_segments, int waypoints) {
        RingTrack track;
        track.walls = &engine::GameObject::Create("walls");
        for (float r : {radius - width * 0.5f, radius + width * 0.5f}) {
            std::vector<engine::Vector2> points;
            // The segment count covers both walls: 400 gives each loop 200 points.
            const int n = wall_segments / 2;
            for (int i = 0; i < n; ++i) {
                points.push_back(on_circle(r, 6.2831853f * static_cast<float>(i) / static_cast<float>(n)));
            }
            track.walls->AddComponent<engine::ChainCollider>().set_points(points, true);
        }
        auto& route_object = engine::GameObject::Create("route");
        track.route = &route_object.AddComponent<platform::WaypointsContainer>();
        // Counting from 1 puts the first waypoint ahead of the start and the last one on it.
        for (int i = 1; i <= waypoints; ++i) {
            const engine::Vector2 p =
                on_circle(radius, 6.2831853f * static_cast<float>(i) / static_cast<float>(waypoints));
            track.route->waypoints.push_back({{p.x, 0, p.y}});
        }
        return track;
    }
};
