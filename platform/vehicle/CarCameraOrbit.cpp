/*
 * Keeps the camera on a sphere around its target, with yaw in x_ and pitch in y_. Start takes both
 * from the camera's placed rotation, and LateUpdate changes them by drag and rebuilds the pose.
 */
#include "platform/vehicle/CarCameraOrbit.h"

#include "engine/core/Engine.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void (*CarCameraOrbit::findPlayer)(CarCameraOrbit&) = nullptr;

const engine::Operations<CarCameraOrbit> CarCameraOrbit::operations{
    {"find_player", &CarCameraOrbit::find_player},
};

// The game may spawn the car during its level set-up, so the lookup waits a moment.
void CarCameraOrbit::Start() {
    take_angles();
    if (findPlayer != nullptr) {
        Invoke("find_player", 0.3f);
    }
}

void CarCameraOrbit::find_player() {
    if (findPlayer != nullptr) {
        findPlayer(*this);
    }
}

void CarCameraOrbit::take_angles() {
    const Vector3 angles = transform().eulerAngles();
    x_ = angles.y;
    // Euler angles may read 350 for a pitch of -10, so DeltaAngle restores the sign before
    // clamping.
    y_ = Mathf::Clamp(Mathf::DeltaAngle(0, angles.x), yMinLimit, yMaxLimit);
}

void CarCameraOrbit::LateUpdate() {
    const engine::Transform* around = target.get();
    if (around == nullptr) {
        return;
    }
    if (engine::Input::touchCount() == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            // A 100 pixel drag at xSpeed 250 turns 25 degrees.
            x_ += touch.deltaPosition.x * xSpeed * 0.001f;
            y_ = Mathf::Clamp(y_ - touch.deltaPosition.y * ySpeed * 0.001f, yMinLimit, yMaxLimit);
        }
    }
    const Quaternion turn = Quaternion::Euler(y_, x_, 0);
    // One rotation sets both place and view, so the target stays centred.
    transform().SetPositionAndRotation(around->position() + turn * Vector3(0, 0, -distance), turn);
}
