/*
 * Maps a clamped time fraction to progress through one branch per curve, with no state.
 */
#include "platform/tween/Easing.h"

#include <cmath>

namespace platform::tween {

namespace {
constexpr float half_pi = 1.57079632679f;
constexpr float pi = 3.14159265359f;
} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Keeps overshooting callers on the end values: 1.2 becomes 1.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // Two half-size curves meet at 0.5. For t = 0.75 the second gives 1 - 2 * 0.25 * 0.25 =
        // 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        const float u = 1.0f - t;
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
        return 1.0f - std::cos(t * half_pi);
    case Ease::OutSine:
        return std::sin(t * half_pi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * pi));
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

} // namespace platform::tween
