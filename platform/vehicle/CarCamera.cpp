/*
 * Places the camera behind the followed car each frame in LateUpdate, easing yaw and height while
 * keeping the horizontal distance fixed.
 */
#include "platform/vehicle/CarCamera.h"

#include "engine/core/Engine.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void (*CarCamera::findPlayer)(CarCamera&) = nullptr;

const engine::Operations<CarCamera> CarCamera::operations{
    {"find_player", &CarCamera::find_player},
};

// The game may spawn the car during its level set-up, so the lookup waits a moment.
void CarCamera::Awake() {
    if (findPlayer != nullptr) {
        // The name must match the entry in operations.
        Invoke("find_player", 0.3f);
    }
}

void CarCamera::find_player() {
    if (findPlayer != nullptr) {
        findPlayer(*this);
    }
}

void CarCamera::LateUpdate() {
    const engine::Transform* car = playerCar.get();
    if (car == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform& self = transform();
    const Vector3 at = car->position();
    // Closes a share of the gap per frame: damping 3 at 0.02 s gives 6%. LerpAngle turns the short
    // way across 360.
    const float yaw = Mathf::LerpAngle(self.eulerAngles().y, car->eulerAngles().y, rotationDamping * dt);
    const float y = Mathf::Lerp(self.position().y, at.y + height, heightDamping * dt);
    Vector3 place = at - Quaternion::Euler(0, yaw, 0) * Vector3::forward() * distance;
    // Replaces the car's height with the eased one.
    place.y = y;
    self.set_position(place);
    self.LookAt(at + Vector3::up() * lookAtHeight);
}
