#pragma once

#include "engine/draw/Shape.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class GameObject;

// What the world looks like, read from the components of the active objects: solid colliders as walls and
// blocks (tinted by a Renderer's material on the same object), renderers without a collider as the
// primitive of their MeshFilter (a box without one) at their object's size, and the ground. Triggers
// (checkpoints, pickups' zones) stay invisible: what marks them is drawn by renderers of their own.
class SceneShapes {
public:
    struct Frame {
        std::vector<Shape> shapes;
        // Objects a source drew in its own way; their colliders are not drawn again.
        std::unordered_set<const GameObject*> claimed;
        // Full-screen cards shown over everything, the UI included (an ad on screen): a title and a line.
        struct Card {
            std::string title;
            std::string text;
        };
        std::vector<Card> cards;
    };
    // A package's own look for its objects (the car's body and wheels).
    using Source = std::function<void(Frame&)>;

    explicit SceneShapes(std::vector<Source> sources = {});

    // Every shape of the current scene, the ground last (drawn after what stands on it, the depth test
    // spares its hidden pixels).
    const Frame& collect();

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
