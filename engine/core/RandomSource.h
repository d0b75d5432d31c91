#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Seeded and reproducible: xoshiro256** seeded through splitmix64, with its own mapping to floats and ranges,
// so a seed gives the same sequence with every compiler and standard library.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);

    float value();                     // [0, 1], both ends included
    int Range(int min, int max);       // [min, max); min when max <= min
    float Range(float min, float max); // between min and max, both included
    std::uint64_t next();

private:
    std::array<std::uint64_t, 4> state_;
};

} // namespace engine
