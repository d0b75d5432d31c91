#pragma once

namespace platform::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine
};

// What a tween uses unless its caller asks for another.
inline constexpr Ease default_ease = Ease::OutQuad;

// Easing curves over a tween's fraction of time: each maps 0 to 0 and 1 to 1; t is clamped to 0..1.
struct Easing {
    static float Evaluate(Ease ease, float t);
};

} // namespace platform::tween
