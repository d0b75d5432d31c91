#pragma once

#include "engine/core/Component.h"
#include "engine/device/Touch.h"
#include "platform/vehicle/DrivingKeys.h"

#include <vector>

namespace platform {

// The on-screen steering wheel: a finger that lands on its rect transform turns it about the rect's centre;
// let go, it springs back to the middle. While no finger holds it, its left and right keys turn it as a hand
// would, towards the lock.
class SteeringWheel : public engine::Component {
public:
    float maximumSteeringAngle = 200; // wheel degrees for a full lock
    float returnSpeed = 400;          // degrees per second back to the middle
    float keyTurnSpeed = 500;         // degrees per second while a key turns it
    std::vector<engine::KeyCode> leftKeys = DrivingKeys::left();
    std::vector<engine::KeyCode> rightKeys = DrivingKeys::right();

    float angle() const { return angle_; }
    // -1 (full left) .. 1 (full right).
    float input() const;

    void Update() override;
    void OnDisable() override;

private:
    void release(float dt);
    void turn_by_keys(float dt);

    float angle_ = 0;
    int finger_ = -1;
    float last_bearing_ = 0;
};

} // namespace platform
