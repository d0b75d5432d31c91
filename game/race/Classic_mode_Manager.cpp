/*
 * Sets up the classic map in Awake: it switches the map objects off, and when the saved mode is 1
 * it spawns the AI route and switches the chosen map on.
 */
#include "game/race/Classic_mode_Manager.h"

#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/LevelIndex.h"

engine::ProcessStatics<Classic_mode_Manager::Statics> Classic_mode_Manager::statics;

void Classic_mode_Manager::Awake() {
    mode_no = engine::Prefs::GetInt(kClassicModeKey);
    statics.instance = this;
    for (const auto& mode : modes) {
        if (mode) {
            mode->SetActive(false);
        }
    }
    // Placed after the loop, so in another mode the classic maps are still switched off.
    if (engine::Prefs::GetInt(kModeIndexKey) != 1) {
        return;
    }
    const engine::GameObject* route = race::at(Way_Point_Container, mode_no, "Way_Point_Container");
    const engine::GameObject* place = race::at(way_Point, mode_no, "way_Point");
    // Route and place are looked up with the same mode_no and both are needed; if one is missing,
    // no route is spawned but the map below still comes on.
    if (route != nullptr && place != nullptr) {
        current_way_point = Instantiate(*route, place->transform().position(), place->transform().rotation());
    }
    if (engine::GameObject* mode = race::at(modes, mode_no, "modes")) {
        mode->SetActive(true);
    }
}
