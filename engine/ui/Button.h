#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    // A tap: runs onClick when the button can be used (see Selectable::CanBeUsed); true when it ran.
    bool Click();
};

} // namespace engine
