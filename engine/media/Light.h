#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Lights the scene while enabled.
class Light : public Component {
public:
    float intensity = 1.0f;
    Color color = Color::white();
};

} // namespace engine
