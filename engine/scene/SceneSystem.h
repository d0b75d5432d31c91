#pragma once

#include "engine/core/ListenerList.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class World;

// The process's scenes: the build list, the active scene and a load asked for during the frame.
class SceneSystem {
public:
    using Listener = ListenerList<const Scene&>::Fn;

    explicit SceneSystem(BuildList scenes);

    // Takes effect at the start of the next frame; the last request of a frame wins. An unknown name or an
    // index outside the list logs an error and loads nothing.
    void load(std::string_view name);
    void load(int index);
    const Scene& active() const { return active_; }
    const BuildList& build_list() const { return scenes_; }
    // Called after each load, once the new scene's objects have woken.
    std::uint64_t add_loaded_listener(Listener listener);
    void remove_loaded_listener(std::uint64_t id);

    void complete_pending_load(World& world);

private:
    BuildList scenes_;
    Scene active_;
    std::optional<int> pending_;
    ListenerList<const Scene&> listeners_;
};

} // namespace engine
