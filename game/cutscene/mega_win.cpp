/*
 * Mirrors the mega lose scene, but the end asks the game manager for the delayed level completion
 * instead.
 */
#include "game/cutscene/mega_win.h"

#include "game/race/Game_Manager.h"

void mega_win::start_steps() {
    show_selected_car(true);
    show_end_objects(false);
    find_and_hide_player_car();
}

void mega_win::end_steps() {
    show_end_objects(true);
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        hub->LevelComplete_Delay();
    }
    show_selected_car(false);
}
