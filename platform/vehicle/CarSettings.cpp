#include "platform/vehicle/CarSettings.h"

#include "engine/core/StaticReset.h"

namespace platform {

bool CarSettings::useAccelerometerForSteering = false;
bool CarSettings::useSteeringWheelForSteering = false;

static engine::StaticReset reset_statics{[] {
    CarSettings::useAccelerometerForSteering = false;
    CarSettings::useSteeringWheelForSteering = false;
}};

} // namespace platform
