#pragma once

#include "engine/render/SceneShapes.h"

// How the package's cars look to the renderer: a body of the car's length and width, a cabin, and four
// wheels where the handling puts them, the front ones turned by the steering. The colour is the car's
// Renderer material when it has one, otherwise one drawn from its name, so different cars look different.
class CarShapes {
public:
    static void add(engine::SceneShapes::Frame& frame);
};
