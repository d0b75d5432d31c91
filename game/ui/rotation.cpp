/*
 * Starts a single, unlooped turn for each `play` call from the base class.
 */
#include "game/ui/rotation.h"

#include "platform/tween/Tweens.h"

void rotation::play() {
    platform::tween::Tweens::RotateBy(transform(), {0.0f, 0.0f, 360.0f}, 0.8f);
}
