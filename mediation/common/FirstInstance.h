#pragma once

#include "engine/core/Engine.h"

// The first manager of a class to run keeps itself in the class's `Instance`; a later copy destroys its own
// object. True when `self` is the kept one.
template <class T>
bool claim_instance(engine::Ref<T>& instance, T& self) {
    if (!instance) {
        instance = &self;
        return true;
    }
    if (instance.get() != &self) {
        engine::Object::Destroy(self.gameObject());
        return false;
    }
    return true;
}
