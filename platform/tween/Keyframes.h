#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class RandomSource;
}

namespace platform::tween {

// A path of offsets from a tween's start value, for punches and shakes. Frame i is reached at ends[i] (a
// fraction of the tween's duration, rising to 1); the path starts at zero and its last frame is zero, so a
// finished punch or shake leaves its target where it began.
struct Keyframes {
    std::vector<engine::Vector3> offsets;
    std::vector<float> ends;

    // The offset at fraction t (0..1) of the duration, moving straight between frames.
    engine::Vector3 At(float t) const;

    // A decaying spring: out to `punch`, back past zero by up to `elasticity` (0..1) of it, fewer each time.
    // `vibrato` is the number of swings per second; every punch has at least the swing out and back. Each
    // swing takes longer than the one before, so the motion settles.
    static Keyframes Punch(engine::Vector3 punch, float duration, int vibrato, float elasticity);
    // Alternating offsets of `strength` on each axis, `vibrato` per second (at least out and back), each
    // turned about z by up to `randomness` degrees (drawn from `random` only when randomness is above 0);
    // with `fade_out` they shrink towards the end.
    static Keyframes Shake(engine::Vector3 strength, float duration, int vibrato, float randomness,
                           bool fade_out, engine::RandomSource& random);
};

} // namespace platform::tween
