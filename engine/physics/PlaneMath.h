#pragma once

#include "engine/core/Math.h"

#include <box2d/b2_math.h>

// The ground plane as Box2D sees it: b2 x = world X, b2 y = world Z, b2 angle = -yaw in radians.
namespace engine::plane {

inline b2Vec2 to_b2(Vector3 v) {
    return {v.x, v.z};
}
inline b2Vec2 to_b2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector3 to_space(b2Vec2 v, float y = 0) {
    return {v.x, y, v.y};
}
inline float to_angle(float yaw_deg) {
    return -yaw_deg * Mathf::Deg2Rad;
}
inline float to_yaw(float angle) {
    return -angle * Mathf::Rad2Deg;
}

} // namespace engine::plane
