#pragma once

#include "game/ui/DelayedCloseButton.h"

// A popup's close button that waits before it can be used.
class crossManager : public DelayedCloseButton {};
