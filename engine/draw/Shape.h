#pragma once

#include "engine/core/Math.h"
#include "engine/draw/Mat4.h"
#include "engine/media/MeshFilter.h"

namespace engine {

// One solid of the world as drawn: a primitive (-0.5..0.5 on each axis) placed by `model`. Flat things on
// the ground (the ground itself, road, marks) cast no shadow.
struct Shape {
    Mat4 model;
    Color color;
    PrimitiveType mesh = PrimitiveType::Cube;
    bool casts_shadow = true;
};

} // namespace engine
