/*
 * Couples a transform to a Box2D body. body() makes that body on enable and takes in its shapes,
 * and OnDisable() destroys it; settings such as mass and drag are stored and also applied to a
 * live body. Each step the world calls pull_transform(), hold_frozen_axes(), restore_frozen_axes()
 * and push_transform() in that order, with synced_ telling outside moves from physics' own. Turns
 * change sign on the way, as Box2D angles run against yaw.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneMath.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {

namespace {

// A transform that differs from what physics last saw by more than this was moved by someone else.
constexpr float moved_metres = 1e-3f;
constexpr float moved_degrees = 1e-2f;

} // namespace

void Rigidbody::OnEnable() {
    in_world_.value = true;
    body();
}

void Rigidbody::OnDisable() {
    // Cleared first, so that body() makes no new body while the riders look for a carrier.
    in_world_.value = false;
    if (body_.value == nullptr) {
        return;
    }
    std::vector<Ref<Collider>> riders = std::move(colliders_.value);
    colliders_.value.clear();
    for (const Ref<Collider>& rider : riders) {
        if (Collider* c = rider.get()) {
            // Box2D destroys a body's fixtures with it, so the riders must let go of these
            // pointers.
            c->fixtures_.value = {};
            c->carrier_.value.reset();
        }
    }
    PhysicsWorld& world = PhysicsWorld::current();
    world.remove_body(*this);
    world.destroy_body(body_.value);
    body_.value = nullptr;
    // Shapes that stay in the world ride on the next body up, or stand still.
    for (const Ref<Collider>& rider : riders) {
        if (Collider* c = rider.get(); c != nullptr && c->in_world_.value) {
            c->attach();
        }
    }
}

// Makes the body once, while enabled; otherwise returns what there is, nullptr when disabled.
// body_ is set before adopt_colliders(), so a call made while shapes attach gets this body, not a
// second one.
b2Body* Rigidbody::body() {
    if (body_.value != nullptr || !in_world_.value) {
        return body_.value;
    }
    PhysicsWorld& world = PhysicsWorld::current();
    const Vector3 p = transform().position();
    const Vector3 e = transform().eulerAngles();
    b2BodyDef def;
    def.type = is_kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = plane::to_b2(p);
    def.angle = plane::to_angle(e.y);
    def.linearDamping = drag_;
    def.angularDamping = angular_drag_;
    def.fixedRotation = has(constraints_, Freeze::RotationY);
    def.allowSleep = false;
    if (!is_kinematic_) {
        def.linearVelocity = plane::to_b2(pending_velocity_);
        def.angularVelocity = pending_angular_;
    }
    body_.value = world.create_body(def);
    // Order as in Synced: yaw comes before pitch and roll. Starting from the present transform,
    // the first pull_transform() sees no move unless something moves it in between.
    synced_ = {p.x, p.y, p.z, e.y, e.x, e.z, p.x, p.z};
    world.add_body(*this);
    apply_mass();
    adopt_colliders();
    return body_.value;
}

void Rigidbody::adopt_colliders() {
    for (Collider* c : GetComponentsInChildren<Collider>()) {
        if (c->in_world_.value && c->carrier_.value.get() != this) {
            c->attach();
        }
    }
}

// Starts from the mass that the fixtures' densities give, keeps their centre and scales the
// inertia with the mass: fixtures of mass 4 and inertia 2 under a mass_ of 2 give 2 * 2 / 4 = 1.
void Rigidbody::apply_mass() {
    b2Body* b = body_.value;
    if (b == nullptr || b->GetType() != b2_dynamicBody) {
        return;
    }
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass > 0) {
        data.I *= mass_ / data.mass;
    } else {
        // Without shape mass the body turns as if mass_ sat one metre from its origin; a mass of 3
        // gives an inertia of 3.
        data.center.SetZero();
        data.I = mass_;
    }
    data.mass = mass_;
    b->SetMassData(&data);
}

void Rigidbody::set_isKinematic(bool kinematic) {
    is_kinematic_ = kinematic;
    apply_type();
}

void Rigidbody::apply_type() {
    b2Body* b = body_.value;
    if (b == nullptr) {
        return;
    }
    // A kinematic body follows its transform only, so it keeps no speed of its own.
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    b->SetType(is_kinematic_ ? b2_kinematicBody : b2_dynamicBody);
    // SetType recomputes the mass from the fixtures, so mass_ has to be applied again after it.
    apply_mass();
}

void Rigidbody::set_constraints(Freeze constraints) {
    constraints_ = constraints;
    if (b2Body* b = body_.value) {
        b->SetFixedRotation(has(constraints_, Freeze::RotationY));
        apply_mass();
    }
}

void Rigidbody::set_mass(float mass) {
    // Zero, negative, NaN and infinite masses all become 0.001.
    mass_ = mass > 0 && std::isfinite(mass) ? mass : 1e-3f;
    apply_mass();
}

void Rigidbody::set_drag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (b2Body* b = body_.value) {
        b->SetLinearDamping(drag_);
    }
}

void Rigidbody::set_angularDrag(float drag) {
    angular_drag_ = std::max(drag, 0.0f);
    if (b2Body* b = body_.value) {
        b->SetAngularDamping(angular_drag_);
    }
}

Vector3 Rigidbody::velocity() const {
    if (is_kinematic_) {
        return {};
    }
    return body_.value != nullptr ? plane::to_space(body_.value->GetLinearVelocity()) : pending_velocity_;
}

void Rigidbody::set_velocity(Vector3 velocity) {
    if (is_kinematic_) {
        return;
    }
    pending_velocity_ = {velocity.x, 0, velocity.z};
    if (b2Body* b = body_.value) {
        b->SetLinearVelocity(plane::to_b2(velocity));
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (is_kinematic_) {
        return {};
    }
    return {0, body_.value != nullptr ? -body_.value->GetAngularVelocity() : -pending_angular_, 0};
}

void Rigidbody::set_angularVelocity(Vector3 angular) {
    if (is_kinematic_) {
        return;
    }
    // Stored in Box2D's sense: 2 about +y becomes -2, which angularVelocity() flips back.
    pending_angular_ = has(constraints_, Freeze::RotationY) ? 0.0f : -angular.y;
    if (b2Body* b = body_.value) {
        b->SetAngularVelocity(pending_angular_);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_.value == nullptr) {
        return transform().position();
    }
    return plane::to_space(body_.value->GetWorldCenter(), synced_.y);
}

float Rigidbody::inertia() const {
    const b2Body* b = body_.value;
    if (b == nullptr || b->GetType() != b2_dynamicBody) {
        return 0;
    }
    const b2Vec2 c = b->GetLocalCenter();
    // GetInertia is about the body's origin, so the parallel-axis term is taken off: 5 about the
    // origin, with mass 2 centred 1 m away, leaves 3.
    return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 world_point) const {
    if (body_.value == nullptr || is_kinematic_) {
        return {};
    }
    return plane::to_space(body_.value->GetLinearVelocityFromWorldPoint(plane::to_b2(world_point)));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

// Box2D divides by the mass, so the two mass-independent modes multiply by it first: a
// VelocityChange of 3 on mass 2 is an impulse of 6, which adds 3 m/s. Without a live dynamic body
// the call is dropped, not stored.
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 world_point, ForceMode mode) {
    b2Body* b = body_.value;
    if (b == nullptr || b->GetType() != b2_dynamicBody) {
        return;
    }
    const b2Vec2 at = plane::to_b2(world_point);
    switch (mode) {
    case ForceMode::Force:
        b->ApplyForce(plane::to_b2(force), at, true);
        break;
    case ForceMode::Acceleration:
        b->ApplyForce(plane::to_b2(force * mass_), at, true);
        break;
    case ForceMode::Impulse:
        b->ApplyLinearImpulse(plane::to_b2(force), at, true);
        break;
    case ForceMode::VelocityChange:
        b->ApplyLinearImpulse(plane::to_b2(force * mass_), at, true);
        break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    b2Body* b = body_.value;
    if (b == nullptr || b->GetType() != b2_dynamicBody) {
        return;
    }
    const float t = -torque.y;
    switch (mode) {
    case ForceMode::Force:
        b->ApplyTorque(t, true);
        break;
    case ForceMode::Acceleration:
        // Scaled by the inertia about the centre, as force is by mass in AddForceAtPosition(), so
        // the turn rate changes by the amount given.
        b->ApplyTorque(t * inertia(), true);
        break;
    case ForceMode::Impulse:
        b->ApplyAngularImpulse(t, true);
        break;
    case ForceMode::VelocityChange:
        b->ApplyAngularImpulse(t * inertia(), true);
        break;
    }
}

// Hands the transform to Box2D only when it differs from synced_ by more than the thresholds, so
// rounding in the angles read back does not count as a move. Needs body_ set, which holds for the
// bodies in the world's list.
void Rigidbody::pull_transform() {
    const Vector3 p = transform().position();
    const Vector3 e = transform().eulerAngles();
    const bool moved = std::fabs(p.x - synced_.x) > moved_metres ||
                       std::fabs(p.z - synced_.z) > moved_metres ||
                       std::fabs(Mathf::DeltaAngle(synced_.yaw, e.y)) > moved_degrees;
    // DeltaAngle takes the short way round, so 359.995 against 0 degrees is 0.005 and no move.
    if (moved) {
        body_.value->SetTransform(plane::to_b2(p), plane::to_angle(e.y));
    }
    synced_.x = p.x;
    synced_.y = p.y;
    synced_.z = p.z;
    synced_.yaw = e.y;
    synced_.pitch = e.x;
    synced_.roll = e.z;
}

void Rigidbody::push_transform() {
    b2Body* b = body_.value;
    if (b->GetType() != b2_dynamicBody) {
        return;
    }
    const b2Vec2 p = b->GetPosition();
    const float yaw = plane::to_yaw(b->GetAngle());
    // Height and tilt come from the last pull, since the plane knows neither.
    transform().SetPositionAndRotation({p.x, synced_.y, p.y},
                                       Quaternion::Euler(synced_.pitch, yaw, synced_.roll));
    synced_.x = p.x;
    synced_.z = p.y;
    // Box2D's angle does not wrap: a yaw of 725 degrees is stored as 5.
    synced_.yaw = Mathf::Repeat(yaw, 360.0f);
}

// Stops frozen axes before the step and notes where they stand. Stopping alone is not enough,
// since contacts can still push the body during the step; restore_frozen_axes() undoes that.
void Rigidbody::hold_frozen_axes() {
    if (has(constraints_, Freeze::RotationY)) {
        body_.value->SetAngularVelocity(0); // Box2D's fixed rotation still integrates a set turn rate
    }
    const bool fx = has(constraints_, Freeze::PositionX);
    const bool fz = has(constraints_, Freeze::PositionZ);
    if (!fx && !fz) {
        return;
    }
    b2Body* b = body_.value;
    b2Vec2 v = b->GetLinearVelocity();
    v.x = fx ? 0.0f : v.x;
    v.y = fz ? 0.0f : v.y;
    b->SetLinearVelocity(v);
    synced_.held_x = b->GetPosition().x;
    synced_.held_z = b->GetPosition().y;
}

void Rigidbody::restore_frozen_axes() {
    const bool fx = has(constraints_, Freeze::PositionX);
    const bool fz = has(constraints_, Freeze::PositionZ);
    if (!fx && !fz) {
        return;
    }
    b2Body* b = body_.value;
    b2Vec2 p = b->GetPosition();
    b2Vec2 v = b->GetLinearVelocity();
    if (fx) {
        p.x = synced_.held_x;
        v.x = 0;
    }
    if (fz) {
        p.y = synced_.held_z;
        v.y = 0;
    }
    // Only the frozen coordinates go back; the turn and a free axis keep what the step gave them.
    b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
}

} // namespace engine
