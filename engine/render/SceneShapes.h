#pragma once

#include "engine/render/Shape.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace engine {

class GameObject;

// What the world looks like, read from the components of the active objects: solid colliders as walls and
// blocks (tinted by a Renderer's material on the same object), renderers without a collider as boxes of
// their object's size, and the ground. Triggers (checkpoints, pickups' zones) stay invisible.
class SceneShapes {
public:
    struct Frame {
        std::vector<Shape> shapes;
        // Objects a source drew in its own way; their colliders are not drawn again.
        std::unordered_set<const GameObject*> claimed;
    };
    // A package's own look for its objects (the car's body and wheels).
    using Source = std::function<void(Frame&)>;

    explicit SceneShapes(std::vector<Source> sources = {});

    // Every shape of the current scene, the ground first.
    const std::vector<Shape>& collect();

    static constexpr float wall_height = 1.2f;
    static constexpr float ground_size = 4000.0f;
    static constexpr Color ground_color{0.36f, 0.42f, 0.30f, 1};
    static constexpr Color wall_color{0.62f, 0.60f, 0.56f, 1};

private:
    void add_colliders();
    void add_renderers();

    std::vector<Source> sources_;
    Frame frame_;
};

} // namespace engine
