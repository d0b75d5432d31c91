/*
 * Turns a centre and radius into one Box2D circle on the carrying body; each setter rebuilds, so
 * the fixture follows the new value.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/PlaneMath.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {

namespace {
constexpr float min_radius = 0.01f;
}

void SphereCollider::set_center(Vector3 center) {
    center_ = center;
    rebuild();
}

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    rebuild();
}

void SphereCollider::add_fixtures(b2Body& body, const ShapePose& pose, b2FixtureDef& def) {
    b2CircleShape circle;
    circle.m_p = plane::to_b2(pose.apply({center_.x, center_.z}));
    // A circle cannot stretch, so the larger scale counts: radius 0.5 at scale (1, 3) gives 1.5,
    // and a zero radius becomes min_radius.
    circle.m_radius = std::max(std::fabs(radius_) * std::max(pose.scale.x, pose.scale.y), min_radius);
    def.shape = &circle;
    remember(body.CreateFixture(&def));
}

} // namespace engine
