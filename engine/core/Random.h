#pragma once

namespace engine {

// The current process's seeded random source.
class Random {
public:
    static float value();                     // [0, 1]
    static int Range(int min, int max);       // [min, max); min when max <= min
    static float Range(float min, float max); // [min, max]
};

} // namespace engine
