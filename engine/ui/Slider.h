#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between minValue and maxValue; onValueChanged runs whenever the value changes.
class Slider : public Selectable {
public:
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range and, with wholeNumbers, rounded; NaN reads as minValue.
    void set_value(float value);
    void SetValueWithoutNotify(float value);
    // The player moving the handle: sets the value when the slider can be used; true when it could.
    bool Drag(float value);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Each re-fits the value to the new range, notifying when it moves. A NaN bound is refused.
    void set_minValue(float min);
    void set_maxValue(float max);
    void set_wholeNumbers(bool whole);

    // The value's place in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

private:
    float fit(float value) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

} // namespace engine
