#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { Self, World };

// Position, rotation and scale relative to the parent, and the ordered children. Every object has one.
class Transform final : public Component {
public:
    Transform() = default;
    // Copies the local values only; Instantiate rebuilds the hierarchy.
    Transform(const Transform& other);
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition() const { return local_position_; }
    void set_localPosition(Vector3 p) { local_position_ = p; }
    Quaternion localRotation() const { return local_rotation_; }
    void set_localRotation(Quaternion q) { local_rotation_ = q.normalized(); }
    Vector3 localScale() const { return local_scale_; }
    void set_localScale(Vector3 s) { local_scale_ = s; }
    Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 deg) { local_rotation_ = Quaternion::Euler(deg); }

    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 deg) { set_rotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(Vector3 world_position, Quaternion world_rotation);
    // Both in one walk up the hierarchy, for a reader that needs the two every step.
    void GetPositionAndRotation(Vector3& world_position, Quaternion& world_rotation) const;
    // Product of the scales up the hierarchy (rotation skew ignored).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Transform* parent() const { return parent_.get(); }
    // Refuses a parent inside this transform's own subtree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr (and an error line) when index is outside 0..childCount-1.
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    void LookAt(const Transform& target, Vector3 world_up = Vector3::up()) {
        LookAt(target.position(), world_up);
    }
    void LookAt(Vector3 world_point, Vector3 world_up = Vector3::up());
    void Rotate(Vector3 euler_degrees, Space relative_to = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relative_to = Space::Self);
    void Translate(Vector3 translation, Space relative_to = Space::Self);

private:
    Vector3 local_position_;
    Quaternion local_rotation_;
    Vector3 local_scale_ = Vector3::one();
    Ref<Transform> parent_;
    std::vector<Ref<Transform>> children_;

    friend class World;
};

} // namespace engine

#include "engine/core/GameObject.h"
