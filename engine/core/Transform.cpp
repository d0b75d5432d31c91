/*
 * Works out world values on demand from each transform's local position, rotation and scale by
 * walking the parent links up to the root. Nothing is cached, so a read costs one step per
 * ancestor, and moving a parent shows in its descendants' next read. World setters go the other
 * way: they convert into the parent's space and store only local values, which is also how
 * turning, looking and translating end. Reparenting is handed to the current process's World.
 */
#include "engine/core/Transform.h"

#include "engine/core/Process.h"
#include "engine/log/Debug.h"

#include <string>

namespace engine {

namespace {

// A zero scale flattens its axis and has no inverse; giving 0 keeps infinities and NaN out of
// stored positions.
float safe_div(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

} // namespace

Transform::Transform(const Transform& other)
    : Component(other), local_position_(other.local_position_), local_rotation_(other.local_rotation_),
      local_scale_(other.local_scale_) {}

Vector3 Transform::position() const {
    Vector3 p = local_position_;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        // Scale, then rotate, then offset takes p from t's space into its parent's. A local x of 1
        // under an unrotated root at x 5 with scale 2 gives 2 * 1 + 5 = 7.
        p = t->local_rotation_ * Vector3::Scale(t->local_scale_, p) + t->local_position_;
    }
    return p;
}

void Transform::set_position(Vector3 world) {
    const Transform* p = parent();
    local_position_ = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Quaternion r = local_rotation_;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        // The ancestor multiplies from the left because the right-hand rotation applies first.
        r = t->local_rotation_ * r;
    }
    return r;
}

void Transform::set_rotation(Quaternion world) {
    const Transform* p = parent();
    local_rotation_ = (p != nullptr ? Quaternion::Inverse(p->rotation()) * world : world).normalized();
}

void Transform::GetPositionAndRotation(Vector3& world_position, Quaternion& world_rotation) const {
    Vector3 p = local_position_;
    Quaternion r = local_rotation_;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        p = t->local_rotation_ * Vector3::Scale(t->local_scale_, p) + t->local_position_;
        r = t->local_rotation_ * r;
    }
    world_position = p;
    world_rotation = r;
}

void Transform::SetPositionAndRotation(Vector3 world_position, Quaternion world_rotation) {
    // Both conversions read only the parent's values, so neither call disturbs the other.
    set_position(world_position);
    set_rotation(world_rotation);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = local_scale_;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        s = Vector3::Scale(s, t->local_scale_);
    }
    return s;
}

void Transform::SetParent(Transform* new_parent, bool worldPositionStays) {
    Process::current().world().set_parent(*this, new_parent, worldPositionStays);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child index " + std::to_string(index) + " out of range on \"" + name() +
                        "\"");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

// Each step searches direct children only and takes the first match without backtracking: for
// "a/b", if the first "a" has no "b", a second "a" is not tried. An empty path gives nullptr, and
// "a/" gives the same result as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    Transform* found = nullptr;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        found = nullptr;
        for (const Ref<Transform>& child : at->children_) {
            if (child && child->name() == step) {
                found = child.get();
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        at = found;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return found;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
    Vector3 s = lossyScale();
    return {safe_div(d.x, s.x), safe_div(d.y, s.y), safe_div(d.z, s.z)};
}

void Transform::LookAt(Vector3 world_point, Vector3 world_up) {
    Vector3 direction = world_point - position();
    // Within about 1e-6 units the direction is meaningless, so the current rotation stays.
    if (direction.sqrMagnitude() > 1e-12f) {
        set_rotation(Quaternion::LookRotation(direction, world_up));
    }
}

void Transform::Rotate(Vector3 euler_degrees, Space relative_to) {
    Quaternion q = Quaternion::Euler(euler_degrees);
    if (relative_to == Space::Self) {
        // Multiplying on the right turns about the transform's own axes, on the left about the
        // world's.
        set_localRotation(local_rotation_ * q);
    } else {
        set_rotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relative_to) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relative_to == Space::Self) {
        set_localRotation(local_rotation_ * q);
    } else {
        set_rotation(q * rotation());
    }
}

void Transform::Translate(Vector3 translation, Space relative_to) {
    // A Self translation is rotated but not scaled, so its length is in world units.
    set_position(position() + (relative_to == Space::Self ? TransformDirection(translation) : translation));
}

} // namespace engine
