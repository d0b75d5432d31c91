#pragma once

namespace engine {

// The global listener of the current process: master volume and pause. Every new process starts at
// volume 1, not paused.
class AudioListener {
public:
    static float volume();
    static void set_volume(float volume); // clamped to 0..1; NaN reads as 0
    static bool pause();
    static void set_pause(bool paused);
};

} // namespace engine
