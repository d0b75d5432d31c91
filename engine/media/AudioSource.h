#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// A sound player. It plays until stopped (clips carry no length here); the mixer reads its state.
// Disabling it, or deactivating its object, stops it; enabling it again with playOnAwake plays its clip.
class AudioSource : public Component {
public:
    struct OneShot {
        std::string clip;
        float volumeScale;
    };

    std::string clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float pitch = 1; // playback speed: 2 plays an octave up

    float volume() const { return volume_; }
    void set_volume(float volume); // clamped to 0..1; NaN reads as 0

    // Each needs the source enabled on an active object; otherwise it logs a warning and does nothing.
    void Play();
    void PlayOneShot(const std::string& one_shot_clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const { return playing_ && !paused_; }
    int playCount() const { return play_count_; }
    // Every one-shot played, in order.
    const std::vector<OneShot>& oneShots() const { return one_shots_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool can_play(const char* what) const;

    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    int play_count_ = 0;
    std::vector<OneShot> one_shots_;
};

} // namespace engine
