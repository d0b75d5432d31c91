/*
 * Keeps a close button hidden and unclickable until a delay has passed after each enabling.
 */
#include "game/ui/DelayedCloseButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void DelayedCloseButton::OnEnable() {
    set_usable(false);
    StartCoroutine(show_after_delay());
}

// Ends a pending wait, so enabling again starts the full delay afresh.
void DelayedCloseButton::OnDisable() {
    StopAllCoroutines();
}

engine::Routine DelayedCloseButton::show_after_delay() {
    co_await engine::WaitForSeconds{delay};
    set_usable(true);
}

// Switches the components, not the object, because deactivating the object would end the running
// wait. Either component may be absent.
void DelayedCloseButton::set_usable(bool usable) {
    if (auto* button = GetComponent<engine::Button>()) {
        button->interactable = usable;
    }
    if (auto* image = GetComponent<engine::Image>()) {
        image->set_enabled(usable);
    }
}
