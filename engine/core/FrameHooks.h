#pragma once

#include "engine/core/ListenerList.h"

#include <cstdint>

namespace engine {

// Where later subsystems plug into the frame: the physics step (after FixedUpdate, once per fixed step, with
// the step in seconds), a pass before Update (SDK executors), and rendering (before end-of-frame waits).
struct FrameHooks {
    using Id = std::uint64_t;

    ListenerList<float> physics_step;
    ListenerList<> before_update;
    ListenerList<> render;
};

} // namespace engine
