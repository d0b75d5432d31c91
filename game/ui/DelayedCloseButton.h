#pragma once

#include "engine/core/Engine.h"

// A close button that cannot be used for `delay` seconds of game time after its object is enabled, so an
// offer is seen before it can be dismissed. Each enable starts the wait again; a disable drops it.
class DelayedCloseButton : public engine::Component {
public:
    float delay = 3.0f;

    void OnEnable() override;
    void OnDisable() override;

    engine::Routine show_after_delay();

private:
    void set_usable(bool usable);
};
