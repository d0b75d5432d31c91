/*
 * Holds a list of options and a chosen index, refitted after each change to the list. Listeners
 * run only when the fitted index differs from the stored one.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Math.h"

#include <utility>

namespace engine {

int Dropdown::fit(int value) const {
    if (options_.empty()) {
        return 0;
    }
    return Mathf::Clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::set_options(std::vector<std::string> options) {
    options_ = std::move(options);
    // Going from five options with index 4 to two moves the index to 1 and notifies.
    set_value(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    set_value(value_);
}

void Dropdown::ClearOptions() {
    options_.clear();
    set_value(value_);
}

void Dropdown::set_value(int value) {
    int fitted = fit(value);
    if (fitted == value_) {
        return;
    }
    value_ = fitted;
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = fit(value);
}

const std::string& Dropdown::captionText() const {
    // Static so that the returned reference outlives the call.
    static const std::string none;
    return options_.empty() ? none : options_[static_cast<std::size_t>(value_)];
}

bool Dropdown::Choose(int value) {
    if (!CanBeUsed()) {
        return false;
    }
    // Choosing the current option again returns true without notifying.
    set_value(value);
    return true;
}

} // namespace engine
