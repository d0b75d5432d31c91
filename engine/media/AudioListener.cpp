/*
 * Keeps master volume and pause in a ListenerState that belongs to the current process; the
 * accessors reach it through state(), so one process does not change another's values.
 */
#include "engine/media/AudioListener.h"

#include "engine/core/Math.h"
#include "engine/core/Process.h"

#include <cmath>

namespace engine {

namespace {

struct ListenerState {
    explicit ListenerState(Process&) {}
    float volume = 1.0f;
    bool paused = false;
};

ListenerState& state() {
    return Process::current().extension<ListenerState>();
}

} // namespace

float AudioListener::volume() {
    return state().volume;
}

void AudioListener::set_volume(float volume) {
    // NaN is tested first because it fails every comparison a clamp could make.
    state().volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
}

bool AudioListener::pause() {
    return state().paused;
}

void AudioListener::set_pause(bool paused) {
    state().paused = paused;
}

} // namespace engine
