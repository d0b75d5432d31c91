#pragma once

#include "game/ui/DelayedCloseButton.h"

// The same delayed close button; `isShowbyDefault` is kept for the scenes that set it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
class _CrossManager : public DelayedCloseButton {
public:
    bool isShowbyDefault = false;
};
