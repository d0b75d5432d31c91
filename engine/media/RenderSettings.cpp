/*
 * Holds the skybox in state that belongs to the current process and drops it through a scene load
 * hook.
 */
#include "engine/media/RenderSettings.h"

#include "engine/core/Process.h"
#include "engine/core/SceneLoadReset.h"

#include <utility>

namespace engine {

namespace {

struct RenderState {
    explicit RenderState(Process&) {}
    std::shared_ptr<Material> skybox;
};

RenderState& state() {
    return Process::current().extension<RenderState>();
}

// Calls state() when it runs, so it clears the skybox of the process that is current then.
SceneLoadReset clear_skybox{[] { state().skybox.reset(); }};

} // namespace

std::shared_ptr<Material> RenderSettings::skybox() {
    return state().skybox;
}

void RenderSettings::set_skybox(std::shared_ptr<Material> material) {
    state().skybox = std::move(material);
}

} // namespace engine
