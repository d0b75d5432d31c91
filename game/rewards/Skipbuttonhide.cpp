/*
 * Sets the skip button on each enabling: it is disabled while the stored level-from-video value is
 * 1.
 */
#include "game/rewards/Skipbuttonhide.h"

#include "engine/ui/Button.h"
#include "game/menu/Level_ScreenSimple.h"

void Skipbuttonhide::OnEnable() {
    if (skipbutton) {
        skipbutton->interactable = engine::Prefs::GetInt(kLevelFromVideoKey) != 1;
    }
}
