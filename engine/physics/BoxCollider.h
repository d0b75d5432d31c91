#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box: `size` along X and Z of its object, centred on `center` (object axes); Y is ignored.
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 center);
    Vector3 size() const { return size_; }
    void set_size(Vector3 size);

private:
    void add_fixtures(b2Body& body, const ShapePose& pose, b2FixtureDef& def) override;

    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

} // namespace engine
