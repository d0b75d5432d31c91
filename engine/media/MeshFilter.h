#pragma once

#include "engine/core/Component.h"

namespace engine {

// The simple shapes the renderer can draw an object as, each fitting the unit cube (-0.5..0.5 on each axis)
// before the object's scale: a cylinder and a cone stand along the object's up axis.
enum class PrimitiveType { Cube, Cylinder, Cone, Sphere };

// Which shape a Renderer on the same object draws; without one it draws a cube.
class MeshFilter : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
};

} // namespace engine
