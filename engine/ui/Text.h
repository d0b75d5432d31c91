#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Text : public Component {
public:
    std::string text;
    Color color = Color::black();
    int fontSize = 14;
};

} // namespace engine
