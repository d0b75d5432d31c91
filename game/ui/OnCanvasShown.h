#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

// Plays a motion each time the canvas `Main` becomes active: once per activation, checked every frame, and
// again after the component is enabled.
class OnCanvasShown : public engine::Component {
public:
    engine::Ref<engine::Canvas> Main;

    void OnEnable() override;
    void Update() override;

protected:
    virtual void play() = 0;

private:
    bool hasPlayed = false;
};
