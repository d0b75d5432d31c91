/*
 * Keeps a slider's value fitted to its range. Changes to the value, the bounds or the rounding
 * pass through fit, and listeners run only when set_value finds a result that differs from the
 * stored one.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Math.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::fit(float value) const {
    if (std::isnan(value)) {
        value = min_;
    }
    // The bounds may be set in reverse, so they are sorted for the clamp.
    float fitted = Mathf::Clamp(value, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(fitted) : fitted;
}

void Slider::set_value(float value) {
    float fitted = fit(value);
    if (fitted == value_) {
        return;
    }
    // Stored before the event, so a listener that reads value() gets the new one.
    value_ = fitted;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = fit(value);
}

void Slider::set_minValue(float min) {
    if (std::isnan(min)) {
        Debug::LogError("Slider: a NaN minValue is refused");
        return;
    }
    min_ = min;
    set_value(value_);
}

void Slider::set_maxValue(float max) {
    if (std::isnan(max)) {
        Debug::LogError("Slider: a NaN maxValue is refused");
        return;
    }
    max_ = max;
    set_value(value_);
}

void Slider::set_wholeNumbers(bool whole) {
    whole_ = whole;
    set_value(value_);
}

float Slider::normalizedValue() const {
    float range = max_ - min_;
    // A reversed range works too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return range == 0.0f ? 0.0f : Mathf::Clamp01((value_ - min_) / range);
}

bool Slider::Drag(float value) {
    if (!CanBeUsed()) {
        return false;
    }
    set_value(value);
    return true;
}

} // namespace engine
