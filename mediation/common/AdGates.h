#pragma once

#include "engine/device/Device.h"

inline bool device_reachable() {
    return engine::Device::internetReachability() != engine::Reachability::None;
}

// Every ad request needs the network and RAM strictly above the manager's floor.
inline bool request_allowed(int ram_floor) {
    return device_reachable() && engine::Device::systemMemorySize() > ram_floor;
}
