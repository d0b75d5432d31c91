#pragma once

#include "game/cutscene/CutsceneTimeline.h"

// The countdown before the race: the HUD stays faded out until it ends, then the race starts.
class countdown_controller : public CutsceneTimeline {
public:
    struct Statics {
        engine::Ref<countdown_controller> instance;
    };
    static engine::ProcessStatics<Statics> statics;

    engine::Ref<engine::GameObject> game_play_ui;

    void start_steps() override;
    void end_steps() override;

private:
    void show_hud(bool shown);
    // A beep at each whole second the countdown shows.
    engine::Routine beeps();
};
