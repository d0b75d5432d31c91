#pragma once

#include "engine/core/ProcessStatics.h"

namespace platform {

// The car package's global settings: how the on-screen driving controls steer.
class CarSettings {
public:
    struct Statics {
        bool useAccelerometerForSteering = false;
        bool useSteeringWheelForSteering = false;
    };
    static engine::ProcessStatics<Statics> statics;
};

} // namespace platform
