/*
 * Starts one looping punch of -0.1 per axis, two seconds a loop.
 */
#include "game/ui/scaling.h"

#include "platform/tween/Tweens.h"

void scaling::Start() {
    platform::tween::Tweens::PunchScale(transform(), {-0.1f, -0.1f, -0.1f}, 2.0f, 0, 1.0f).SetLoops(-1);
}
