#pragma once

#include "engine/media/Material.h"

#include <memory>

namespace engine {

// Scene-wide drawing settings of the current process. Every scene load starts without a skybox; its
// builder or its scripts set one.
class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void set_skybox(std::shared_ptr<Material> material);
};

} // namespace engine
