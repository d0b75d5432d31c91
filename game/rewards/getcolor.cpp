/*
 * Looks up the image on its own object each frame and logs the colour as text, or a warning naming
 * the object when it has no image.
 */
#include "game/rewards/getcolor.h"

#include "engine/ui/Image.h"

#include <cstdio>

std::string getcolor::Format(const engine::Color& color) {
    // A longer text would be cut to 95 characters plus the terminator.
    char text[96];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(color.r),
                  static_cast<double>(color.g), static_cast<double>(color.b), static_cast<double>(color.a));
    return text;
}

void getcolor::Update() {
    const engine::Image* image = GetComponent<engine::Image>();
    if (image == nullptr) {
        engine::Debug::LogWarning("getcolor: no image on \"" + name() + "\"");
        return;
    }
    engine::Debug::Log("color" + Format(image->color));
}
