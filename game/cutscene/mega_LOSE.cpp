/*
 * Stands the selected car in for the player's; the end hides it without calling show_player_car,
 * then leaves the result to the game manager.
 */
#include "game/cutscene/mega_LOSE.h"

#include "game/race/Game_Manager.h"

void mega_LOSE::start_steps() {
    show_selected_car(true);
    show_end_objects(false);
    find_and_hide_player_car();
}

void mega_LOSE::end_steps() {
    show_end_objects(true);
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        hub->Level_Fail_Delay();
    }
    show_selected_car(false);
}
