#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/device/Device.h"

inline bool device_reachable() {
    return engine::Device::internetReachability() != engine::Reachability::None;
}

// Every ad request needs the network and RAM strictly above the manager's floor.
inline bool request_allowed(int ram_floor) {
    return device_reachable() && engine::Device::systemMemorySize() > ram_floor;
}

// The first copy of a manager to run keeps the static; a later copy destroys its own scene object.
template <class T>
void keep_first_instance(engine::Ref<T>& instance, T& self) {
    if (!instance) {
        instance = &self;
    } else if (instance != &self) {
        engine::Object::Destroy(self.gameObject());
    }
}
