#pragma once

namespace engine {

// The current process's clocks. Inside FixedUpdate, time and deltaTime are the fixed step's.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float realtimeSinceStartup();
    static float timeScale();
    // Negative or non-finite scales are refused with an error line; a change takes effect next frame.
    static void set_timeScale(float scale);
    static int frameCount();
};

} // namespace engine
