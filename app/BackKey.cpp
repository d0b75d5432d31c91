/*
 * Searches the engine's buttons anew on each press and clicks at most one. The operations are
 * tried in array order, and an object named Back is considered only when neither gives a usable
 * button.
 */
#include "app/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

namespace {

// What back means on each screen, the first that can be used winning: the pause dialog's resume, the race
// HUD's pause, then a menu's Back.
constexpr std::array<std::string_view, 2> back_operations{"onResumeClick", "onPauseClick"};
constexpr std::string_view back_name = "Back";

// A binding whose target is null does not count, and one matching binding among several is enough.
bool runs(const engine::Button& button, std::string_view operation) {
    const auto& bindings = button.onClick.bindings();
    return std::any_of(bindings.begin(), bindings.end(),
                       [operation](const auto& b) { return b.target && b.operation == operation; });
}

template <class Wanted>
engine::Button* first_usable(Wanted wanted) {
    for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>()) {
        if (button->CanBeUsed() && wanted(*button)) {
            return button;
        }
    }
    return nullptr;
}

engine::Button* back_button() {
    // The operation is the outer loop, so a usable resume button wins even when a pause button
    // comes earlier in the search results.
    for (const std::string_view operation : back_operations) {
        if (engine::Button* button =
                first_usable([operation](const engine::Button& b) { return runs(b, operation); })) {
            return button;
        }
    }
    return first_usable([](const engine::Button& b) { return b.gameObject().name() == back_name; });
}

} // namespace

bool BackKey::press() {
    engine::Button* button = back_button();
    return button != nullptr && button->Click();
}

} // namespace app
