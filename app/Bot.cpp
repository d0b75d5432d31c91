/*
 * Looks up the one privacy panel button that fits the choice and reports an action only when that
 * button exists and its click succeeds.
 */
#include "app/Bot.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIFinder.h"

namespace app {

std::optional<std::string> Bot::play_frame() {
    const char* answer = choices_.accept_privacy ? "privacy_panel/Accept" : "privacy_panel/Close";
    if (engine::Button* button = engine::UIFinder::FindButton(answer); button != nullptr && button->Click()) {
        return choices_.accept_privacy ? "accepts the privacy notice" : "closes the privacy notice";
    }
    return std::nullopt;
}

} // namespace app
