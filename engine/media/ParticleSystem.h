#pragma once

#include "engine/core/Component.h"

namespace engine {

// An effect that plays for `duration` seconds of game time, or until stopped when it loops. Disabling it,
// or deactivating its object, stops it; enabling it again with playOnAwake plays it.
class ParticleSystem : public Component {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;

    // Restarts the effect; on a disabled or inactive one it does nothing.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return play_count_; }
    // Seconds of game time since the effect last started.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    int play_count_ = 0;
    float time_ = 0.0f;
};

} // namespace engine
