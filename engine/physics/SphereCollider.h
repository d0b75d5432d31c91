#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere seen from above: a circle of `radius` about `center` (object axes).
class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 center);
    float radius() const { return radius_; }
    void set_radius(float radius);

private:
    void add_fixtures(b2Body& body, const ShapePose& pose, b2FixtureDef& def) override;

    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace engine
