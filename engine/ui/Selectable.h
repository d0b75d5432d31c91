#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the widgets a player can use: buttons, sliders, dropdowns.
class Selectable : public Component {
public:
    bool interactable = true;

    // Its own flag and that of every enabled canvas group on its object and above.
    bool IsInteractable() const;
    // What a tap needs: enabled on an active object, interactable, and no enabled canvas group on the way
    // up lets taps through.
    bool CanBeUsed() const;

private:
    bool groups_allow(bool need_raycast) const;
};

} // namespace engine
