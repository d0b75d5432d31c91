#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mat4.h"

namespace engine {

// One box of the world as drawn: the unit cube (-0.5..0.5 on each axis) placed by `model`.
struct Shape {
    Mat4 model;
    Color color;
};

} // namespace engine
