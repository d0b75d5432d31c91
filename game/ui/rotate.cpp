/*
 * Starts one looping rotation about z, 7 degrees a loop.
 */
#include "game/ui/rotate.h"

#include "platform/tween/Tweens.h"

void rotate::Start() {
    platform::tween::Tweens::RotateBy(transform(), {0.0f, 0.0f, 7.0f}, 0.8f).SetLoops(-1);
}
