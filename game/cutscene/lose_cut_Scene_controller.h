#pragma once

#include "game/cutscene/CutsceneTimeline.h"

// The lose cut-scene; its end opens the failed dialog.
class lose_cut_Scene_controller : public CutsceneTimeline {
public:
    void start_steps() override;
    void end_steps() override;
};
