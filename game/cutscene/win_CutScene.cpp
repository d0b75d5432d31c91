/*
 * Stages the win scene around one shared flag: start_steps clears it so the wheels turn,
 * stop_wheel_rotation sets it, and wheel components poll it without a reference to this object.
 * The end clears the cast and passes on to level completion.
 */
#include "game/cutscene/win_CutScene.h"

#include "game/race/Game_Manager.h"

engine::ProcessStatics<win_CutScene::Statics> win_CutScene::statics;

const engine::Operations<win_CutScene> win_CutScene::operations{
    {"stop_wheel_rotation", &win_CutScene::stop_wheel_rotation},
};

// The opponents shown follow the career row of the level index, whatever the mode.
void win_CutScene::start_steps() {
    statics.instance = this;
    hide_enemies();
    find_and_hide_player_car();
    statics.wheels_Stop = 0;
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    // Without a game manager the lookup gets -1 as its level.
    show_enemies(career_opponents(hub != nullptr ? hub->current_level : -1));
    show_selected_car(true);
    show_end_objects(false);
}

void win_CutScene::end_steps() {
    show_end_objects(true);
    hide_enemies();
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        // The whole list is switched off, so it does not matter which entry was playing.
        for (const auto& win : hub->Winning_Cutscene) {
            Game_Manager::object_status(win, false);
        }
        hub->LevelComplete_Delay();
    }
    show_player_car();
    show_selected_car(false);
}

void win_CutScene::stop_wheel_rotation() {
    statics.wheels_Stop = 1;
}
