#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace engine {

// A choice among options; the value is always a valid option index (0 when there is none).
class Dropdown : public Selectable {
public:
    UIEvent<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Each re-fits the value to the new list, notifying when it moves.
    void set_options(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to 0..options-1; onValueChanged runs when the value changes.
    void set_value(int value);
    void SetValueWithoutNotify(int value);
    // The player picking an option: sets the value when the dropdown can be used; true when it could.
    bool Choose(int value);
    // The text of the chosen option ("" when there is none).
    const std::string& captionText() const;

private:
    int fit(int value) const;

    std::vector<std::string> options_;
    int value_ = 0;
};

} // namespace engine
