#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// How a surface is drawn; shared by every renderer that holds it (std::shared_ptr<Material>).
class Material {
public:
    std::string name;
    Color color = Color::white();
    std::string mainTexture;
    Vector2 mainTextureOffset;
};

} // namespace engine
