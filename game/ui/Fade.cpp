/*
 * Starts one endless scale shake per showing: 0.4 on x, 0.3 on y, none on z.
 */
#include "game/ui/Fade.h"

#include "platform/tween/Tweens.h"

void Fade::play() {
    platform::tween::Tweens::ShakeScale(transform(), 1.0f, {0.4f, 0.3f, 0.0f}, 0, 0.0f, false).SetLoops(-1);
}
