#include "platform/vehicle/DriverInput.h"

#include "engine/core/StaticReset.h"

namespace platform {

float DriverInput::throttle = 0;
float DriverInput::brake = 0;
float DriverInput::handbrake = 0;
float DriverInput::steer = 0;

void DriverInput::clear() {
    throttle = brake = handbrake = steer = 0;
}

static engine::StaticReset reset_statics{[] { DriverInput::clear(); }};

} // namespace platform
