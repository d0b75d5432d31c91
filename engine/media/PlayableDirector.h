#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace engine {

// Plays a timeline of `duration` seconds on game time, so its clock stands still while the game's time
// scale is 0. Reaching the end, or Stop(), ends playback and raises `stopped` once. Disabling it or
// deactivating its object ends playback without the event (its listeners are asleep then); enabling it
// again with playOnAwake plays from the start.
class PlayableDirector : public Component {
public:
    enum class PlayState { Stopped, Paused, Playing };

    double duration = 0.0;
    bool playOnAwake = true;
    Event<PlayableDirector&> stopped;

    // From the start when stopped; from where it stands when paused.
    void Play();
    void Pause();
    void Stop();

    PlayState state() const { return state_; }
    double time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void end_playback();

    PlayState state_ = PlayState::Stopped;
    double time_ = 0.0;
};

} // namespace engine
