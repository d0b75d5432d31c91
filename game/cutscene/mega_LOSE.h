#pragma once

#include "game/cutscene/CutsceneTimeline.h"

// A lose cut-scene with the selected car only.
class mega_LOSE : public CutsceneTimeline {
public:
    void start_steps() override;
    void end_steps() override;
};
