/*
 * Gives a renderer its own material on demand by copying the shared one.
 */
#include "engine/media/Renderer.h"

namespace engine {

Renderer::Renderer(const Renderer& other) : Component(other), sharedMaterial(other.sharedMaterial) {}

Material& Renderer::material() {
    // The null test is needed because an empty own_ also locks to null and would compare equal.
    if (!sharedMaterial || sharedMaterial != own_.lock()) {
        sharedMaterial =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        own_ = sharedMaterial;
    }
    return *sharedMaterial;
}

} // namespace engine
