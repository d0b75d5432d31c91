#pragma once

#include "engine/core/Component.h"
#include "engine/media/Material.h"

#include <memory>

namespace engine {

// Draws its object with a material while enabled.
class Renderer : public Component {
public:
    // May be shared with other renderers; changing it changes them all.
    std::shared_ptr<Material> sharedMaterial;

    Renderer() = default;
    // A copy shares the material in use and makes its own instance on its first material() call.
    Renderer(const Renderer& other);
    Renderer& operator=(const Renderer&) = delete;

    // This renderer's own material: the shared one is copied on first use, so changes stay here.
    Material& material();

private:
    std::weak_ptr<Material> own_; // the instance material() made, while it is still the one in use
};

} // namespace engine
