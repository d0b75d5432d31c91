#pragma once

#include "game/cutscene/CutsceneTimeline.h"

// The intro: the level's opponents and the selected car drive the opening shot, then the countdown.
class Cut_Scene_Controller : public CutsceneTimeline {
public:
    void start_steps() override;
    void end_steps() override;

    void skip_Cutscene();

    static const engine::Operations<Cut_Scene_Controller> operations;
};
