#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Fresh.h"

#include <array>
#include <cstdint>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collider's place on the body that carries it, in that body's frame (x right, y forward).
struct ShapePose {
    Vector2 offset;
    float angle = 0; // radians, counter-clockwise seen from above
    Vector2 scale{1, 1};

    Vector2 apply(Vector2 local) const;
};

// A shape in the ground plane, solid or a trigger. It rides on the nearest enabled Rigidbody up its
// hierarchy, or stands still on a static body of its own.
class Collider : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return is_trigger_; }
    void set_isTrigger(bool trigger);
    // The body this collider rides on; nullptr while it is static or not in the world.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider() = default;
    // Adds this collider's fixtures to `body`; at most two.
    virtual void add_fixtures(b2Body& body, const ShapePose& pose, b2FixtureDef& def) = 0;
    void remember(b2Fixture* fixture);
    // Shape settings changed: build the fixtures again.
    void rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void attach();
    void detach();
    void pull_transform();
    float static_yaw(Quaternion rotation);
    ShapePose pose_on(const Rigidbody* carrier) const;

    bool is_trigger_ = false;
    detail::Fresh<bool> in_world_;
    detail::Fresh<std::uint64_t> serial_; // creation order in the world, for a fixed callback order
    detail::Fresh<std::array<b2Fixture*, 2>> fixtures_;
    detail::Fresh<b2Body*> own_body_; // static body when no Rigidbody carries this collider
    detail::Fresh<Ref<Rigidbody>> carrier_;
    detail::Fresh<Vector3> static_pose_; // x, z and yaw of the static body
    // The yaw last read off the transform and the rotation it came from: a wall or a trigger seldom turns,
    // and the angles cost more than the check of every static body each physics step.
    detail::Fresh<Quaternion> yaw_rotation_;
    detail::Fresh<float> yaw_;
};

} // namespace engine
