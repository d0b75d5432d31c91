#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

// Shows a texture by name, such as one a camera draws into.
class RawImage : public Component {
public:
    std::string texture;
    Color color = Color::white();
};

} // namespace engine
