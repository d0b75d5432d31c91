#pragma once

#include <optional>
#include <string>

namespace app {

// The player: answers what the game puts in front of it, one look per frame.
class Bot {
public:
    struct Choices {
        bool accept_privacy = true; // false: closes the notice instead
    };

    explicit Bot(Choices choices) : choices_(choices) {}

    // What the player did this frame, if anything.
    std::optional<std::string> play_frame();

private:
    Choices choices_;
};

} // namespace app
