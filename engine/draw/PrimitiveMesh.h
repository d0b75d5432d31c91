#pragma once

#include "engine/media/MeshFilter.h"

#include <vector>

namespace engine {

// Triangles of the primitive shapes, made in code: position then normal per vertex (six floats), each
// triangle wound counter-clockwise seen from outside, like the unit cube's faces.
class PrimitiveMesh {
public:
    static constexpr int kinds = 4;
    static constexpr int floats_per_vertex = 6;
    // Sides of the round shapes: enough to read as round at a phone's size, few enough to stay cheap.
    static constexpr int sides = 16;

    static std::vector<float> vertices(PrimitiveType type);
};

} // namespace engine
