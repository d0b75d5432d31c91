#include "game/rewards/Skipbuttonhide.h"

#include "engine/ui/Button.h"
#include "game/menu/Menu_Manager.h"

void Skipbuttonhide::OnEnable() {
    if (skipbutton) {
        skipbutton->interactable = engine::Prefs::GetInt(kLevelFromVideoKey) != 1;
    }
}
