/*
 * Moves an orthographic camera by touch: one finger drags, and two pan, zoom and twist at once.
 * oldTouchPositions carries the last frame's fingers and also marks the gesture under way: one
 * filled slot is a drag, two are a pinch. When the number of fingers changes between one and two,
 * the first frame only records positions, so the view does not jump.
 */
#include "game/camera/TouchCamera.h"

#include "engine/media/Camera.h"

#include <cmath>

using engine::Input;
using engine::Vector2;

void TouchCamera::Update() {
    const int touches = Input::touchCount();
    if (touches == 0) {
        oldTouchPositions = {};
        return;
    }
    if (touches == 1) {
        drag(Input::GetTouch(0).position);
        return;
    }
    pinch(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

engine::Vector3 TouchCamera::turned(Vector2 screen) const {
    return transform().TransformDirection({screen.x, screen.y, 0});
}

void TouchCamera::drag(Vector2 touch) {
    if (!oldTouchPositions[0] || oldTouchPositions[1]) {
        oldTouchPositions = {touch, std::nullopt};
        return;
    }
    engine::Camera* camera = GetComponent<engine::Camera>();
    const float h = camera != nullptr ? static_cast<float>(camera->pixelHeight()) : 0.0f;
    if (h <= 0) {
        return; // nothing to scale the drag by (DECISIONS M11)
    }
    const float size = camera->orthographicSize;
    // The view is twice orthographicSize high, spread over h pixels. With size 5 and h 1000, a
    // drag of 100 pixels moves the camera 1 unit, against the finger, so the scene follows it.
    transform().set_position(transform().position() +
                             turned((*oldTouchPositions[0] - touch) * size / h * 2.0f));
    oldTouchPositions[0] = touch;
}

void TouchCamera::pinch(Vector2 a, Vector2 b) {
    // A gesture begun with both fingers on one pixel has no distance to pinch from, so it begins again.
    if (!oldTouchPositions[1] || oldTouchDistance <= 0) {
        oldTouchPositions = {a, b};
        oldTouchVector = a - b;
        oldTouchDistance = oldTouchVector.magnitude();
        return;
    }
    engine::Camera* camera = GetComponent<engine::Camera>();
    const Vector2 v = a - b;
    const float d = v.magnitude();
    const float h = camera != nullptr ? static_cast<float>(camera->pixelHeight()) : 0.0f;
    // Fingers on one pixel or a view without height would divide by zero and wreck the view for good
    // (DECISIONS M11).
    if (h <= 0 || d <= 0) {
        // The recorded fingers are kept, so the next usable frame measures from the last good one.
        return;
    }
    const Vector2 screen{static_cast<float>(camera->pixelWidth()), h};
    engine::Transform& self = transform();
    // The camera first moves onto the old midpoint of the fingers, then turns and zooms, and at
    // the end moves back by the new midpoint. This keeps the spot between the fingers under them,
    // and it needs this order because the last move uses the new rotation and size. The sum less
    // `screen` is twice the midpoint's offset from the centre, which is why no factor 2 appears.
    self.set_position(self.position() + turned((*oldTouchPositions[0] + *oldTouchPositions[1] - screen) *
                                               camera->orthographicSize / h));
    // The cross product over both lengths is the sine of the turn: from (100, 0) to (0, 100) gives
    // -1, or -90 degrees. Rounding can push it just past 1, where asin has no result, hence the
    // clamp.
    const float twist = std::asin(engine::Mathf::Clamp(
        (oldTouchVector.y * v.x - oldTouchVector.x * v.y) / oldTouchDistance / d, -1.0f, 1.0f));
    self.set_localRotation(
        self.localRotation() *
        engine::Quaternion::AngleAxis(twist * engine::Mathf::Rad2Deg, engine::Vector3::forward()));
    // Spreading from 100 to 200 pixels halves the size, which shows everything twice as large.
    camera->orthographicSize *= oldTouchDistance / d;
    self.set_position(self.position() - turned((a + b - screen) * camera->orthographicSize / h));
    oldTouchPositions = {a, b};
    oldTouchVector = v;
    oldTouchDistance = d;
}
