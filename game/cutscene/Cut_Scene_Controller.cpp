/*
 * Supplies the intro's start and end steps to the shared timeline. The start swaps the real player
 * car for cut-scene copies and shows the level's opponents; the end undoes this and starts the
 * countdown object.
 */
#include "game/cutscene/Cut_Scene_Controller.h"

#include "engine/media/PlayableDirector.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"

const engine::Operations<Cut_Scene_Controller> Cut_Scene_Controller::operations{
    {"skip_Cutscene", &Cut_Scene_Controller::skip_Cutscene},
};

void Cut_Scene_Controller::start_steps() {
    // Hiding comes first so that only the slots listed for this level end up visible.
    hide_enemies();
    find_and_hide_player_car();
    const int mode = engine::Prefs::GetInt(kModeIndexKey);
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    // Without a Game_Manager the level is -1, which matches no row and shows no opponents.
    const int level = hub != nullptr ? hub->current_level : -1;
    if (mode == 2) {
        show_enemies(career_opponents(level));
    } else if (mode == 1) {
        show_enemies(classic_opponents(level));
    }
    show_selected_car(true);
    show_end_objects(false);
}

void Cut_Scene_Controller::end_steps() {
    show_end_objects(true);
    hide_enemies();
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        Game_Manager::object_status(hub->Start_cutscene, false);
        Game_Manager::object_status(hub->level_count_down, true);
    }
    show_player_car();
    show_selected_car(false);
}

void Cut_Scene_Controller::skip_Cutscene() {
    // Only stops the director; the end steps are left to the base class, which runs them after
    // hearing the stopped event.
    if (director) {
        director->Stop();
    }
}
