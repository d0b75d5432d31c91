#pragma once

#include "game/cutscene/CutsceneTimeline.h"

// The win cut-scene: the level's opponents and the selected car; its end opens the complete dialog.
class win_CutScene : public CutsceneTimeline {
public:
    struct Statics {
        engine::Ref<win_CutScene> instance;
        int wheels_Stop = 0; // outlives its cut-scene: the next level's wheels read it until a new win starts
    };
    static engine::ProcessStatics<Statics> statics;

    void start_steps() override;
    void end_steps() override;

    void stop_wheel_rotation();

    static const engine::Operations<win_CutScene> operations;
};
