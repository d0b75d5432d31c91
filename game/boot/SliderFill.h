#pragma once

#include "engine/ui/Slider.h"

// One frame's step of a slider bar: true once the value has reached the end (1.08, past the slider's 1, so
// the bar shows full for a few frames first).
inline bool step_slider_bar(float& value, float speed, const engine::Ref<engine::Slider>& slider) {
    constexpr float kEnd = 1.08f;
    value += speed;
    if (slider) {
        slider->set_value(value);
    }
    return value >= kEnd;
}
