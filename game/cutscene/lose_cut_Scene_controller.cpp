/*
 * Puts the selected car in place of the player's car for the scene, then swaps them back and has
 * the game manager run its delayed failure step.
 */
#include "game/cutscene/lose_cut_Scene_controller.h"

#include "game/race/Game_Manager.h"

void lose_cut_Scene_controller::start_steps() {
    find_and_hide_player_car();
    show_selected_car(true);
    show_end_objects(false);
}

void lose_cut_Scene_controller::end_steps() {
    show_end_objects(true);
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        Game_Manager::object_status(hub->losing_Cutscene, false);
        hub->Level_Fail_Delay();
    }
    show_player_car();
    show_selected_car(false);
}
