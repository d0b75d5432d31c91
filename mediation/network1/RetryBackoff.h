#pragma once

#include <algorithm>

// The first network's retry delay after the n-th consecutive failure: 2, 4, 8, 16, 32, then 64 seconds.
struct RetryBackoff {
    static float delay(int attempt) { return static_cast<float>(1 << std::clamp(attempt, 0, 6)); }
};
