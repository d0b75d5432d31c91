#pragma once

#include "game/ui/OnCanvasShown.h"

// One full turn about its own z axis over 0.8 s each time `Main` is shown.
class rotation : public OnCanvasShown {
protected:
    void play() override;
};
