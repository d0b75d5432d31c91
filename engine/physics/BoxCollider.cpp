/*
 * Adds one box fixture to the body that Collider picks, taking the object's X and Z as the plane's
 * two axes. A new centre or size rebuilds the fixture.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PlaneMath.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {

namespace {
constexpr float min_half = 0.01f;
}

void BoxCollider::set_center(Vector3 center) {
    center_ = center;
    rebuild();
}

void BoxCollider::set_size(Vector3 size) {
    size_ = size;
    rebuild();
}

void BoxCollider::add_fixtures(b2Body& body, const ShapePose& pose, b2FixtureDef& def) {
    // Size 2 at scale 3 gives a half extent of 3; size 0 gives 0.01, so the polygon never
    // collapses.
    const float hx = std::max(std::fabs(size_.x * pose.scale.x) * 0.5f, min_half);
    const float hy = std::max(std::fabs(size_.z * pose.scale.y) * 0.5f, min_half);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, plane::to_b2(pose.apply({center_.x, center_.z})), pose.angle);
    def.shape = &box;
    remember(body.CreateFixture(&def));
}

} // namespace engine
