/*
 * Polls the canvas and turns its active state into one `play` call per showing, latched by
 * `hasPlayed`.
 */
#include "game/ui/OnCanvasShown.h"

void OnCanvasShown::OnEnable() {
    hasPlayed = false;
}

void OnCanvasShown::Update() {
    // An unset `Main` counts as hidden.
    const bool shown = Main && Main->gameObject().activeInHierarchy();
    if (shown && !hasPlayed) {
        play();
        hasPlayed = true;
    } else if (!shown) {
        hasPlayed = false;
    }
}
