/*
 * Ties a shape to a Box2D body and keeps the tie current. attach() picks an enabled Rigidbody from
 * the object upward or creates a static body, then has the subclass add its fixtures in the pose
 * from pose_on(). It runs detach() first, so enabling, a new trigger flag and changed shape
 * settings all end in the same full rebuild. in_world_ gates this: outside the world, settings are
 * only stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {

namespace {

constexpr float moved_metres = 1e-3f;
constexpr float moved_degrees = 1e-2f;

// The nearest body up the hierarchy that is in the world.
Rigidbody* carrier_for(const Collider& collider) {
    for (Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>()) {
            if (body->isActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

Vector2 plane_scale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.z)};
}

} // namespace

Vector2 ShapePose::apply(Vector2 local) const {
    // Scale, then turn, then shift: local (1, 0) with scale (2, 1), a quarter turn and offset (0,
    // 3) gives (2, 0), (0, 2), then (0, 5).
    const Vector2 s{local.x * scale.x, local.y * scale.y};
    const float c = std::cos(angle);
    const float n = std::sin(angle);
    return {offset.x + c * s.x - n * s.y, offset.y + n * s.x + c * s.y};
}

void Collider::OnEnable() {
    in_world_.value = true;
    attach();
}

void Collider::OnDisable() {
    in_world_.value = false;
    detach();
}

void Collider::set_isTrigger(bool trigger) {
    if (trigger != is_trigger_) {
        is_trigger_ = trigger;
        rebuild();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return carrier_.value.get();
}

void Collider::rebuild() {
    if (in_world_.value) {
        attach();
    }
}

void Collider::remember(b2Fixture* fixture) {
    for (b2Fixture*& slot : fixtures_.value) {
        if (slot == nullptr) {
            slot = fixture;
            return;
        }
    }
}

ShapePose Collider::pose_on(const Rigidbody* carrier) const {
    ShapePose pose;
    pose.scale = plane_scale(transform());
    // On the body's own object the two frames coincide, so only the scale matters.
    if (carrier == nullptr || &carrier->gameObject() == &gameObject()) {
        return pose;
    }
    const Transform& base = carrier->transform();
    const Vector3 d = transform().position() - base.position();
    // Projected on the body's axes because fixtures live in its frame: for a body at yaw 90, a
    // collider 2 m along world +X gets offset (0, 2).
    pose.offset = {Vector3::Dot(d, base.right()), Vector3::Dot(d, base.forward())};
    pose.angle = plane::to_angle(Mathf::DeltaAngle(base.eulerAngles().y, transform().eulerAngles().y));
    return pose;
}

void Collider::attach() {
    detach();
    if (!in_world_.value) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::current();
    // Drawn once and kept through detach(), so a rebuild doesn't change this collider's place in
    // the callback order.
    if (serial_.value == 0) {
        serial_.value = world.next_serial();
    }
    Rigidbody* carrier = carrier_for(*this);
    b2Body* body = carrier != nullptr ? carrier->body() : nullptr;
    if (body == nullptr) {
        // A Rigidbody without a b2Body counts as no carrier, so the pose below carries no offset
        // and no mass is applied to it.
        carrier = nullptr;
        const Vector3 p = transform().position();
        const float yaw = static_yaw(transform().rotation());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = plane::to_b2(p);
        def.angle = plane::to_angle(yaw);
        own_body_.value = body = world.create_body(def);
        static_pose_.value = {p.x, yaw, p.z};
        world.add_static(*this);
    }
    b2FixtureDef def;
    def.isSensor = is_trigger_;
    def.density = 1.0f;
    def.friction = 0.3f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    add_fixtures(*body, pose_on(carrier), def);
    if (carrier != nullptr) {
        carrier_.value = carrier;
        carrier->colliders_.value.emplace_back(*this);
        carrier->apply_mass();
    }
}

void Collider::detach() {
    // Fixtures go before own_body_: destroying a b2Body frees its fixtures too, which would leave
    // these pointers dangling.
    for (b2Fixture*& fixture : fixtures_.value) {
        if (fixture != nullptr) {
            fixture->GetBody()->DestroyFixture(fixture);
            fixture = nullptr;
        }
    }
    if (Rigidbody* carrier = carrier_.value.get()) {
        // Also drops entries whose collider is gone; the mass is then worked out again without
        // this shape.
        std::erase_if(carrier->colliders_.value,
                      [&](const Ref<Collider>& c) { return c.get() == this || !c; });
        carrier->apply_mass();
    }
    carrier_.value.reset();
    if (own_body_.value != nullptr) {
        PhysicsWorld& world = PhysicsWorld::current();
        world.remove_static(*this);
        world.destroy_body(own_body_.value);
        own_body_.value = nullptr;
    }
}

float Collider::static_yaw(Quaternion rotation) {
    if (rotation != yaw_rotation_.value) { // exact: the same rotation gives the same yaw
        yaw_rotation_.value = rotation;
        yaw_.value = rotation.eulerAngles().y;
    }
    return yaw_.value;
}

// Needs own_body_, which attach() sets before it lists the collider as static.
void Collider::pull_transform() {
    Vector3 p;
    Quaternion rotation;
    transform().GetPositionAndRotation(p, rotation);
    const float yaw = static_yaw(rotation);
    const Vector3& was = static_pose_.value;
    // Compared with the last pose written, not the last one seen, so slow drift adds up: at 0.4 mm
    // a step, the third step moves the body.
    if (std::fabs(p.x - was.x) > moved_metres || std::fabs(p.z - was.z) > moved_metres ||
        std::fabs(Mathf::DeltaAngle(was.y, yaw)) > moved_degrees) {
        own_body_.value->SetTransform(plane::to_b2(p), plane::to_angle(yaw));
        static_pose_.value = {p.x, yaw, p.z};
    }
}

} // namespace engine
