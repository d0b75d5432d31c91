/*
 * Starts one looping punch of -0.1 per axis, `duration` seconds a loop.
 */
#include "game/ui/customscale.h"

#include "platform/tween/Tweens.h"

void customscale::Start() {
    platform::tween::Tweens::PunchScale(transform(), {-0.1f, -0.1f, -0.1f}, duration, 0, 1.0f).SetLoops(-1);
}
