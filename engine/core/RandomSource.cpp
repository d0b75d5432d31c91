#include "engine/core/RandomSource.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

RandomSource::RandomSource(std::uint64_t seed) {
    for (std::uint64_t& word : state_) {
        word = splitmix64(seed);
    }
}

std::uint64_t RandomSource::next() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

float RandomSource::value() {
    // 24 bits fill a float's mantissa exactly; dividing by the largest one makes 1 reachable.
    constexpr float largest = static_cast<float>((1U << 24) - 1);
    return static_cast<float>(next() >> 40) / largest;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The modulo bias is below span / 2^64, far under anything a game can see.
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

float RandomSource::Range(float min, float max) {
    // In double so that a span wider than the largest float does not overflow; clamped against rounding.
    const double low = std::min(min, max);
    const double high = std::max(min, max);
    const double drawn = min + (static_cast<double>(max) - min) * value();
    return static_cast<float>(std::clamp(drawn, low, high));
}

} // namespace engine
