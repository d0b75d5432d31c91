#pragma once

#include "game/cutscene/CutsceneTimeline.h"

// An intro whose end objects start the countdown themselves.
class MEGA_START : public CutsceneTimeline {
public:
    void start_steps() override;
    void end_steps() override;

    void skip_Cutscene();

    static const engine::Operations<MEGA_START> operations;
};
