#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Fresh.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

// Axes a body may not move along or turn about. Height and tilt stay in the transform, so only X, Z and the
// turn about Y act on the ground plane.
enum class Freeze : std::uint8_t {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has(Freeze set, Freeze axis) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(axis)) != 0;
}

enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

// A body the physics world moves (dynamic) or that follows its transform only (kinematic). Colliders on its
// object and on children without a body of their own are its shapes.
class Rigidbody final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool isKinematic() const { return is_kinematic_; }
    void set_isKinematic(bool kinematic);
    Freeze constraints() const { return constraints_; }
    void set_constraints(Freeze constraints);
    float mass() const { return mass_; }
    void set_mass(float mass);
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angularDrag() const { return angular_drag_; }
    void set_angularDrag(float drag);

    // World velocity in X and Z; a kinematic body reads zero.
    Vector3 velocity() const;
    void set_velocity(Vector3 velocity);
    // Radians per second about Y (+y turns forward towards right).
    Vector3 angularVelocity() const;
    void set_angularVelocity(Vector3 angular);
    Vector3 worldCenterOfMass() const;
    // Moment of inertia about Y (kg m²).
    float inertia() const;
    Vector3 GetPointVelocity(Vector3 world_point) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 world_point, ForceMode mode = ForceMode::Force);
    // Torque about Y (+y turns right).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

private:
    friend class Collider;
    friend class PhysicsWorld;

    b2Body* body();
    void apply_mass();
    void apply_type();
    void pull_transform();
    void push_transform();
    void hold_frozen_axes();
    void restore_frozen_axes();
    void adopt_colliders();

    bool is_kinematic_ = false;
    Freeze constraints_ = Freeze::None;
    float mass_ = 1;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    Vector3 pending_velocity_;
    float pending_angular_ = 0;

    detail::Fresh<bool> in_world_;
    detail::Fresh<b2Body*> body_;
    struct Synced {
        float x = 0, y = 0, z = 0, yaw = 0; // what the transform held when last read or written
        float pitch = 0, roll = 0;
        float held_x = 0, held_z = 0; // frozen coordinates
    };
    Synced synced_;
    detail::Fresh<std::vector<Ref<Collider>>> colliders_; // attached shapes
};

} // namespace engine
