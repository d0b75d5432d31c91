/*
 * Records load requests and carries out the latest one when complete_pending_load runs. Requests
 * are checked against the build list on arrival, so a pending index is always valid and a rejected
 * one leaves an earlier request in place.
 */
#include "engine/scene/SceneSystem.h"

#include "engine/core/SceneLoadReset.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

#include <string>

namespace engine {

SceneSystem::SceneSystem(BuildList scenes) : scenes_(std::move(scenes)) {}

void SceneSystem::load(std::string_view name) {
    const int index = scenes_.index_of(name);
    if (index < 0) {
        Debug::LogError("Scene \"" + std::string(name) + "\" is not in the build list");
        return;
    }
    pending_ = index;
}

void SceneSystem::load(int index) {
    if (scenes_.at(index) == nullptr) {
        Debug::LogError("Scene index " + std::to_string(index) + " is outside the build list (" +
                        std::to_string(scenes_.size()) + " scenes)");
        return;
    }
    pending_ = index;
}

std::uint64_t SceneSystem::add_loaded_listener(Listener listener) {
    return listeners_.add(std::move(listener));
}

void SceneSystem::remove_loaded_listener(std::uint64_t id) {
    listeners_.remove(id);
}

void SceneSystem::complete_pending_load(World& world) {
    if (!pending_) {
        return;
    }
    const int index = *pending_;
    // Cleared before building, so a load requested by the builder or a listener survives until the
    // next call.
    pending_.reset();
    const BuildList::Entry& entry = *scenes_.at(index);
    world.unload_scene();
    SceneLoadReset::run_all();
    // Set before the build, so the builder already sees the new scene as active.
    active_ = Scene(entry.name, index);
    world.begin_build();
    if (entry.build) {
        entry.build();
    }
    world.end_build();
    listeners_.call(active_);
}

} // namespace engine
