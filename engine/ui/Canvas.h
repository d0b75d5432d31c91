#pragma once

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree. It holds no state of its own: scripts test whether a canvas exists and whether
// its object is active.
class Canvas : public Component {};

} // namespace engine
