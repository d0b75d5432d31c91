/*
 * Starts a looping rotation about x; the object's scale is not touched.
 */
#include "game/ui/scale.h"

#include "platform/tween/Tweens.h"

void scale::Start() {
    platform::tween::Tweens::RotateBy(transform(), {45.0f, 0.0f, 0.0f}, 1.0f).SetLoops(-1);
}
