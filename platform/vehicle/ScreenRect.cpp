/*
 * Converts a rect transform to screen pixels: anchors are fractions of the screen and offsets are
 * added in pixels. On a screen 1000 pixels wide, anchorMin.x 0.5 with offset -100 puts the left
 * edge at 400.
 */
#include "platform/vehicle/ScreenRect.h"

#include "engine/device/Device.h"
#include "engine/ui/RectTransform.h"

namespace platform {

ScreenRect ScreenRect::of(const engine::RectTransform& rect) {
    const engine::Vector2 screen{static_cast<float>(engine::Device::screenWidth()),
                                 static_cast<float>(engine::Device::screenHeight())};
    const engine::Vector2 low{rect.anchorMin.x * screen.x, rect.anchorMin.y * screen.y};
    const engine::Vector2 high{rect.anchorMax.x * screen.x, rect.anchorMax.y * screen.y};
    return {low + rect.offsetMin(), high + rect.offsetMax()};
}

} // namespace platform
