/*
 * Builds punch and shake motions as lists of offsets with matching end times, then samples them by
 * straight interpolation. Both builders take their frame count from the same helper and fill the
 * two lists in step, which sampling relies on as it reads them by one index.
 */
#include "platform/tween/Keyframes.h"

#include "engine/core/RandomSource.h"

#include <algorithm>
#include <cmath>

namespace platform::tween {

using engine::Vector3;

namespace {

// Fractions are cut off: 10 per second for 0.5 s gives 5, and 5 per second for 0.3 s gives 1,
// raised to 2. The lower bound leaves room for the way out and back, the upper one limits memory.
int swing_count(float duration, int vibrato) {
    const float swings = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f);
    return std::clamp(static_cast<int>(swings), 2, 1000);
}

Vector3 turned_about_z(Vector3 v, float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

Vector3 Keyframes::At(float t) const {
    if (offsets.empty()) {
        return Vector3::zero();
    }
    float from_time = 0.0f;
    Vector3 from = Vector3::zero();
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (t <= ends[i]) {
            const float span = ends[i] - from_time;
            // A frame of no length counts as reached, which avoids dividing by zero.
            const float u = span > 0.0f ? (t - from_time) / span : 1.0f;
            return Vector3::Lerp(from, offsets[i], u);
        }
        from_time = ends[i];
        from = offsets[i];
    }
    return offsets.back();
}

Keyframes Keyframes::Punch(Vector3 punch, float duration, int vibrato, float elasticity) {
    elasticity = engine::Mathf::Clamp01(elasticity);
    const int count = swing_count(duration, vibrato);
    const float strength = punch.magnitude();
    const float decay = strength / static_cast<float>(count);
    Keyframes frames;
    frames.offsets.reserve(count);
    frames.ends.reserve(count);
    // swing i lasts in proportion to i + 1
    const float total_weight = static_cast<float>(count) * static_cast<float>(count + 1) / 2.0f;
    // With 5 swings the total weight is 15, so the ends fall at 1/15, 3/15, 6/15, 10/15 and 1. The
    // last is set to exactly 1 so that rounding cannot leave a gap.
    float weight = 0.0f;
    float left = strength;
    for (int i = 0; i < count; ++i) {
        weight += static_cast<float>(i + 1);
        frames.ends.push_back(i == count - 1 ? 1.0f : weight / total_weight);
        if (i == count - 1) {
            frames.offsets.push_back(Vector3::zero());
        } else if (i == 0) {
            frames.offsets.push_back(punch);
        } else if (i % 2 != 0) {
            // For strength 10 and 5 swings the reach drops by 2 each time: 10 out, 8 * elasticity
            // back, 6 out, 4 * elasticity back, then zero.
            frames.offsets.push_back(-Vector3::ClampMagnitude(punch, left * elasticity));
        } else {
            frames.offsets.push_back(Vector3::ClampMagnitude(punch, left));
        }
        left -= decay;
    }
    return frames;
}

Keyframes Keyframes::Shake(Vector3 strength, float duration, int vibrato, float randomness, bool fade_out,
                           engine::RandomSource& random) {
    const int count = swing_count(duration, vibrato);
    Keyframes frames;
    frames.offsets.reserve(count);
    frames.ends.reserve(count);
    for (int i = 0; i < count; ++i) {
        frames.ends.push_back(i == count - 1 ? 1.0f : static_cast<float>(i + 1) / static_cast<float>(count));
        if (i == count - 1) {
            frames.offsets.push_back(Vector3::zero());
            continue;
        }
        // The count is at least 2, so the divisor is never zero. Five frames give sizes 1, 0.75,
        // 0.5 and 0.25 before the closing zero.
        const float size = fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        Vector3 offset = strength * (i % 2 == 0 ? size : -size);
        if (randomness > 0.0f) {
            offset = turned_about_z(offset, random.Range(-randomness, randomness));
        }
        frames.offsets.push_back(offset);
    }
    return frames;
}

} // namespace platform::tween
