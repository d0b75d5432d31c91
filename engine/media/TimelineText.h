#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

class PlayableDirector;

// A text track of the timeline on its own object: while the director plays, `text` shows the last key whose
// time has come, so what the track says follows the timeline's clock (paused with it, restarted with it).
class TimelineText : public Component {
public:
    struct Key {
        double time = 0.0; // seconds from the timeline's start
        std::string text;
    };
    std::vector<Key> keys; // in time order
    Ref<Text> text;

    void LateUpdate() override;

    // A count down to the end of a timeline of `seconds`: one key per whole second left, "3", "2", "1".
    static std::vector<Key> count_down(double seconds);
};

} // namespace engine
