/*
 * Reads the punch vector and its duration once, at start, and loops it.
 */
#include "game/ui/customscalePoints.h"

#include "platform/tween/Tweens.h"

void customscalePoints::Start() {
    platform::tween::Tweens::PunchScale(transform(), {x, y, z}, duration, 0, 1.0f).SetLoops(-1);
}
