/*
 * Plays a timeline that involves no cars: its end objects stay hidden until the director stops,
 * then they appear and the race's Start_cutscene object is switched off.
 */
#include "game/cutscene/MEGA_START.h"

#include "engine/media/PlayableDirector.h"
#include "game/race/Game_Manager.h"

const engine::Operations<MEGA_START> MEGA_START::operations{
    {"skip_Cutscene", &MEGA_START::skip_Cutscene},
};

void MEGA_START::start_steps() {
    show_end_objects(false);
}

void MEGA_START::end_steps() {
    show_end_objects(true);
    if (Game_Manager* hub = Game_Manager::statics.instance.get()) {
        Game_Manager::object_status(hub->Start_cutscene, false);
    }
}

void MEGA_START::skip_Cutscene() {
    if (director) {
        director->Stop();
    }
}
