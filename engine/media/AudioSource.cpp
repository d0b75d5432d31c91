/*
 * Keeps the play state as flags and a list of one-shots for others to read; no sound is made here.
 * Enabling registers the source with the process's audio system before it may start playing, and
 * disabling stops it.
 */
#include "engine/media/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Process.h"
#include "engine/log/Debug.h"

#include <cmath>
#include <string>

namespace engine {

void AudioSource::set_volume(float volume) {
    // NaN compares false with both bounds, so it is caught before the clamp.
    volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
}

bool AudioSource::can_play(const char* what) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Debug::LogWarning(std::string("AudioSource.") + what + ": \"" + gameObject().name() +
                      "\" is disabled or inactive");
    return false;
}

void AudioSource::Play() {
    if (!can_play("Play")) {
        return;
    }
    playing_ = true;
    paused_ = false;
    ++play_count_;
}

void AudioSource::PlayOneShot(const std::string& one_shot_clip, float volumeScale) {
    if (can_play("PlayOneShot")) {
        one_shots_.push_back({one_shot_clip, volumeScale});
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    // A stopped source stays unpaused, so paused_ is true only while playing_ is.
    paused_ = playing_;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::OnEnable() {
    if (audio::AudioSystem* audio = audio::AudioSystem::of(Process::current())) {
        audio->track(*this);
    }
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
