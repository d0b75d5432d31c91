#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

// A sprite by name; shown while the component is enabled. A Filled image shows fillAmount of its sprite.
class Image : public Component {
public:
    enum class Type { Simple, Filled };

    std::string sprite;
    // The words the sprite's picture carries ("WRONG WAY"), painted over its colour while it is shown.
    std::string caption;
    Color color = Color::white();
    Type type = Type::Simple;

    float fillAmount() const { return fill_amount_; }
    void set_fillAmount(float amount); // clamped to 0..1

private:
    float fill_amount_ = 1.0f;
};

} // namespace engine
