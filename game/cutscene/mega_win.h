#pragma once

#include "game/cutscene/CutsceneTimeline.h"

// A win cut-scene with the selected car only.
class mega_win : public CutsceneTimeline {
public:
    void start_steps() override;
    void end_steps() override;
};
