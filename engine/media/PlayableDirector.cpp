/*
 * A playback clock with three states that advances only while Playing. Stop() and OnDisable()
 * share end_playback(), but only Stop() raises the event.
 */
#include "engine/media/PlayableDirector.h"

#include "engine/core/Time.h"

namespace engine {

void PlayableDirector::Play() {
    if (state_ == PlayState::Stopped) {
        time_ = 0.0;
    }
    state_ = PlayState::Playing;
}

void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) {
        state_ = PlayState::Paused;
    }
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) {
        return;
    }
    // The state is reset before the event, so a listener sees Stopped at time 0, may call Play()
    // again, and gets an early return if it calls Stop().
    end_playback();
    stopped.Invoke(*this);
}

void PlayableDirector::end_playback() {
    state_ = PlayState::Stopped;
    time_ = 0.0;
}

void PlayableDirector::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void PlayableDirector::OnDisable() {
    end_playback();
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing) {
        return;
    }
    time_ += Time::deltaTime();
    if (!(time_ < duration)) { // NaN duration ends at once instead of never
        Stop();
    }
}

} // namespace engine
