/*
 * Sets the scale from game time alone, so pulses of equal `speed` keep in step.
 */
#include "game/ui/ui_scaling.h"

#include <cmath>

float ui_scaling::Wave(float t, float speed) {
    // At speed 1, t = 0.5 and t = 1.5 both give 0.5.
    return 1.0f - std::fabs(engine::Mathf::Repeat(t * speed, 2.0f) - 1.0f);
}

void ui_scaling::Update() {
    const float p = Wave(engine::Time::time(), speed);
    transform().set_localScale(minScale + (maxScale - minScale) * p);
}
