/*
 * Shows the text of the last key reached on the clock of a playing PlayableDirector on the same
 * object.
 */
#include "engine/media/TimelineText.h"

#include "engine/core/GameObject.h"
#include "engine/media/PlayableDirector.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TimelineText::LateUpdate() {
    const PlayableDirector* director = gameObject().GetComponent<PlayableDirector>();
    if (!text || director == nullptr || director->state() != PlayableDirector::PlayState::Playing) {
        return;
    }
    const Key* shown = nullptr;
    for (const Key& key : keys) {
        // Ends at the first key still to come, which relies on the keys being in time order.
        if (key.time > director->time()) {
            break;
        }
        shown = &key;
    }
    if (shown != nullptr && text->text != shown->text) {
        text->text = shown->text;
    }
}

std::vector<TimelineText::Key> TimelineText::count_down(double seconds) {
    std::vector<Key> keys;
    // The negated test turns away NaN as well as zero and negatives.
    if (!(seconds > 0)) {
        return keys;
    }
    for (auto left = static_cast<long>(std::ceil(seconds)); left >= 1; --left) {
        // For 2.5 seconds: "3" at 0 (clamped from -0.5), "2" at 0.5, "1" at 1.5.
        keys.push_back({std::max(0.0, seconds - static_cast<double>(left)), std::to_string(left)});
    }
    return keys;
}

} // namespace engine
