#pragma once

#include "engine/core/ProcessStatics.h"

namespace platform {

// What the player asks of the car this frame, from the on-screen controls (and the keys that stand in for
// fingers on them); the player's car reads it. Throttle, brake and handbrake 0..1, steer -1 (left) .. 1
// (right).
class DriverInput {
public:
    struct Statics {
        float throttle = 0;
        float brake = 0;
        float handbrake = 0;
        float steer = 0;
    };
    static engine::ProcessStatics<Statics> statics;

    static void clear();
};

} // namespace platform
