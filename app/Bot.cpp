/*
 * Looks up one privacy button per call, picked by accept_privacy, and clicks it; a missing button
 * or refused click gives nullopt, so the next frame simply tries again.
 */
#include "app/Bot.h"

#include "content/scenes/ObjectPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFinder.h"

namespace app {

namespace paths = content::paths;

std::optional<std::string> Bot::play_frame() {
    const std::string_view answer = choices_.accept_privacy ? paths::privacy_accept : paths::privacy_close;
    if (engine::Button* button = engine::UIFinder::FindButton(answer); button != nullptr && button->Click()) {
        return choices_.accept_privacy ? "accepts the privacy notice" : "closes the privacy notice";
    }
    return std::nullopt;
}

} // namespace app
