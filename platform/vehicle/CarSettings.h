#pragma once

namespace platform {

// The car package's global settings: how the on-screen driving controls steer.
class CarSettings {
public:
    static bool useAccelerometerForSteering;
    static bool useSteeringWheelForSteering;
};

} // namespace platform
