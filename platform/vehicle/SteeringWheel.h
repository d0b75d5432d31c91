#pragma once

#include "engine/core/Component.h"

namespace platform {

// The on-screen steering wheel: a finger that lands on its rect transform turns it about the rect's centre;
// let go, it springs back to the middle.
class SteeringWheel : public engine::Component {
public:
    float maximumSteeringAngle = 200; // wheel degrees for a full lock
    float returnSpeed = 400;          // degrees per second back to the middle

    float angle() const { return angle_; }
    // -1 (full left) .. 1 (full right).
    float input() const;

    void Update() override;
    void OnDisable() override;

private:
    void release(float dt);

    float angle_ = 0;
    int finger_ = -1;
    float last_bearing_ = 0;
};

} // namespace platform
