#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

// Plays animation states by name; a renderer reads the current state, its speed and the enabled flag.
class Animator : public Component {
public:
    float speed = 1.0f;

    // Needs an active object; otherwise it logs a warning and keeps the current state.
    void Play(const std::string& state);
    const std::string& currentState() const { return current_state_; }
    int playCount() const { return play_count_; }

private:
    std::string current_state_;
    int play_count_ = 0;
};

} // namespace engine
