/*
 * Turns a finger drag or held keys into a wheel angle, which input() gives as a share of full
 * lock. Each Update takes one path: a finger that holds the wheel or has just landed on it returns
 * early; otherwise the keys get the frame, and without them the spring does. finger_ carries the
 * hold from frame to frame, with -1 for none.
 */
#include "platform/vehicle/SteeringWheel.h"

#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/vehicle/ScreenRect.h"

#include <cmath>

namespace platform {

namespace {

// Clockwise degrees from straight up, as a driver turns a wheel to the right.
float bearing(engine::Vector2 from, engine::Vector2 to) {
    const engine::Vector2 d = to - from;
    // With x passed first, atan2 measures from +y towards +x: straight up is 0, right is 90, left
    // is -90.
    return std::atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
}

} // namespace

float SteeringWheel::input() const {
    return maximumSteeringAngle > 0 ? engine::Mathf::Clamp(angle_ / maximumSteeringAngle, -1.0f, 1.0f) : 0.0f;
}

void SteeringWheel::Update() {
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const float dt = engine::Time::unscaledDeltaTime();
    if (rect == nullptr) {
        turn_by_keys(dt);
        return;
    }
    const ScreenRect area = ScreenRect::of(*rect);
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        const bool lifted =
            touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        if (touch.fingerId == finger_) {
            if (lifted) {
                // Leaving the loop reaches turn_by_keys, both of whose branches clear finger_.
                break;
            }
            const float now = bearing(area.centre(), touch.position);
            const float limit = maximumSteeringAngle;
            // DeltaAngle takes the short way round, so passing from 179 to -179 adds 2 degrees,
            // not -358.
            angle_ =
                engine::Mathf::Clamp(angle_ + engine::Mathf::DeltaAngle(last_bearing_, now), -limit, limit);
            last_bearing_ = now;
            return;
        }
        if (finger_ < 0 && touch.phase == engine::TouchPhase::Began && area.contains(touch.position)) {
            finger_ = touch.fingerId;
            // Taking hold stores the bearing without turning, so the wheel doesn't jump to the
            // finger.
            last_bearing_ = bearing(area.centre(), touch.position);
            return;
        }
    }
    turn_by_keys(dt);
}

void SteeringWheel::turn_by_keys(float dt) {
    const float steer = DrivingKeys::steer(leftKeys, rightKeys);
    if (steer == 0) {
        release(dt);
        return;
    }
    finger_ = -1;
    angle_ = engine::Mathf::MoveTowards(angle_, steer * maximumSteeringAngle, keyTurnSpeed * dt);
}

void SteeringWheel::release(float dt) {
    finger_ = -1;
    angle_ = engine::Mathf::MoveTowards(angle_, 0.0f, returnSpeed * dt);
}

void SteeringWheel::OnDisable() {
    finger_ = -1;
    angle_ = 0;
}

} // namespace platform
