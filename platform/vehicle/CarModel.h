#pragma once

#include "engine/core/Component.h"
#include "platform/vehicle/CarHandling.h"

// A car standing for show (the garage's cars): drawn like the car of its handling, without driving.
class CarModel : public engine::Component {
public:
    platform::CarHandling handling;
};
