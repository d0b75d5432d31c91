/*
 * Orbits the camera around a target with one finger and zooms with two. Touches set a desired
 * rotation and distance, and the current values ease towards them by zoomDampening. In each
 * LateUpdate, Rotate and Zoom settle the rotation and distance first, and Move then derives the
 * position from both, so Move has to come last.
 */
#include "game/camera/CameraMovement.h"

#include <cmath>

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

void CameraMovement::Start() {
    Init();
}

void CameraMovement::OnEnable() {
    Init();
}

void CameraMovement::Init() {
    engine::Transform& self = transform();
    // Without a target, one is made `distance` ahead of the camera, so the field must still hold
    // its set value here; it is measured anew below. Init runs from both OnEnable and Start, and
    // the second run finds the target in place and makes no other.
    if (!target) {
        engine::GameObject& made = engine::GameObject::Create("Cam Target");
        made.transform().set_position(self.position() + self.forward() * distance);
        target = made.transform();
    }
    distance = Vector3::Distance(self.position(), target->position());
    currentDistance = distance;
    desiredDistance = distance;
    position = self.position();
    rotation = self.rotation();
    currentRotation = self.rotation();
    desiredRotation = self.rotation();
    xDeg = Vector3::Angle(Vector3::right(), self.right());
    yDeg = Vector3::Angle(Vector3::up(), self.up());
}

void CameraMovement::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    Rotate(dt);
    Zoom(dt);
    Move();
}

void CameraMovement::Rotate(float dt) {
    engine::Transform& self = transform();
    if (Input::touchCount() == 1) {
        const engine::Touch touch = Input::GetTouch(0);
        // A touch that has not changed for no time at all has no speed to read (DECISIONS M11).
        if (touch.phase == engine::TouchPhase::Moved && touch.deltaTime > 0) {
            // The speed in pixels per second multiplies the drag, so a quick swipe turns far more
            // than a slow one. 10 pixels in 0.02 seconds give 10 * 500 * 0.00001 = 0.05, and 20
            // pixels in the same time give 0.2, each times xSpeed and dt.
            const float speed = touch.deltaPosition.magnitude() / touch.deltaTime;
            xDeg += touch.deltaPosition.x * xSpeed * dt * speed * 0.00001f;
            yDeg -= touch.deltaPosition.y * ySpeed * dt * speed * 0.00001f;
            // Only the pitch is limited; xDeg may grow freely, so the camera can circle the target
            // without end.
            yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
            desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
            currentRotation = self.rotation();
            rotation = Quaternion::Lerp(currentRotation, desiredRotation, dt * zoomDampening);
            self.set_rotation(rotation);
        } else if (touch.phase == engine::TouchPhase::Began) {
            // A new touch takes the present rotation as the goal, which stops any turn still
            // easing out from the last swipe.
            desiredRotation = self.rotation();
        }
    }
    // A dot product near 1 means the two rotations nearly match, and the easing then stops. Until
    // that point it goes on after the finger has lifted.
    if (Quaternion::Dot(self.rotation(), desiredRotation) <= 0.999999f) {
        rotation = Quaternion::Lerp(self.rotation(), desiredRotation, dt * zoomDampening);
        self.set_rotation(rotation);
    }
}

void CameraMovement::Zoom(float dt) {
    if (Input::touchCount() != 2) {
        return;
    }
    const engine::Touch a = Input::GetTouch(0);
    const engine::Touch b = Input::GetTouch(1);
    // Taking each finger's movement back gives the spacing before this step. Fingers spreading
    // from 100 to 120 pixels give a delta of -20, which brings the camera closer when zoomRate is
    // positive. The factor of desiredDistance makes steps smaller near the target.
    const float before =
        engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = engine::Vector2::Distance(a.position, b.position);
    const float delta = before - now;
    desiredDistance = engine::Mathf::Clamp(desiredDistance + delta * dt * static_cast<float>(zoomRate) *
                                                                 std::fabs(desiredDistance) * 0.001f,
                                           minDistance, maxDistance);
    currentDistance = engine::Mathf::Lerp(currentDistance, desiredDistance, dt * zoomDampening);
}

void CameraMovement::Move() {
    if (!target) {
        return;
    }
    // Steps back from the target along the view direction. With no rotation, a distance of 5, a
    // zero offset and the target at the origin, the camera stands at (0, 0, -5). The offset is
    // subtracted too, so a positive y lowers the camera.
    position = target->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
    transform().set_position(position);
}

float CameraMovement::ClampAngle(float angle, float min, float max) {
    // Takes off one full turn before clamping, so 370 counts as 10 and -370 as -10.
    if (angle < -360) {
        angle += 360;
    }
    if (angle > 360) {
        angle -= 360;
    }
    return engine::Mathf::Clamp(angle, min, max);
}
