#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal; // from the other collider towards the receiver
};

// What a receiver of OnCollisionEnter learns of the hit; valid for the call.
class Collision {
public:
    static constexpr int max_contacts = 2;

    // The other side's velocity minus the receiver's, at the first contact point, just before the hit.
    Vector3 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint, max_contacts> contacts{};
    Ref<Collider> collider; // the other side's
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody; // empty when the other side is static

    // An index outside the contacts reads the nearest one.
    const ContactPoint& GetContact(int index) const {
        return contacts[static_cast<std::size_t>(Mathf::Clamp(index, 0, max_contacts - 1))];
    }
};

} // namespace engine
