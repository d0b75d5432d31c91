#pragma once

#include "game/ui/OnCanvasShown.h"

// Starts an endless shake of its own scale each time `Main` is shown. A shake goes on after `Main` hides, so
// each showing adds one more.
class Fade : public OnCanvasShown {
protected:
    void play() override;
};
