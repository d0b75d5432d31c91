/*
 * Checks a car and drift level against the store's table and the saved ownership flags, then makes
 * them the current selection. The two checks return a reason as text, and the two setters act just
 * when there is none. Both setters write the same statics that the store screen uses.
 */
#include "game/store/CarChoice.h"

#include "game/save/Data_Utility.h"
#include "game/store/Store_Manager.h"

#include <cstddef>

namespace {

// An index outside the array counts as not set.
bool is_set(const std::vector<int>& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)] == 1;
}

} // namespace

std::optional<std::string> not_in_store(const CarChoice& choice) {
    // drift_flags has no value for a negative car, so the cast after it sees a car of 0 or more.
    if (!Store_Manager::drift_flags(choice.car) ||
        static_cast<std::size_t>(choice.car) >= Data_Utility::statics._Player.size()) {
        return "car " + std::to_string(choice.car) + " is not a car of the store";
    }
    if (choice.drift_level < 0 || choice.drift_level > 2) {
        return "drift level " + std::to_string(choice.drift_level) + " is not a level of the store";
    }
    return std::nullopt;
}

std::optional<std::string> not_owned(const CarChoice& choice) {
    if (auto why = not_in_store(choice)) {
        return why;
    }
    const auto& saved = Data_Utility::statics;
    const std::string car = "car " + std::to_string(choice.car);
    if (!is_set(saved._Player, choice.car)) {
        return car + " is not owned";
    }
    const auto flags = Store_Manager::drift_flags(choice.car).value_or(Store_Manager::DriftFlags{-1, -1});
    // Car 5 at level 1 gives entry 16, at level 2 entry 17. Level 0 also lands on the second
    // entry, but the test below skips it.
    const int upgrade = choice.drift_level == 1 ? flags.first : flags.second;
    if (choice.drift_level > 0 && !is_set(saved._PlayerDrift, upgrade)) {
        return "drift upgrade " + std::to_string(choice.drift_level) + " of " + car + " is not bought";
    }
    return std::nullopt;
}

bool select_car(const CarChoice& choice) {
    if (not_owned(choice)) {
        return false;
    }
    Data_Utility::statics.Current_Player = choice.car;
    Data_Utility::statics.PlayerCurrentDrift = choice.drift_level;
    Data_Utility::Save_And_Reload();
    return true;
}

bool try_car(const CarChoice& choice) {
    if (not_in_store(choice)) {
        return false;
    }
    // Changed in memory without a save here; the next Save_Data from elsewhere writes this
    // selection with the rest.
    Data_Utility::statics.Current_Player = choice.car;
    Data_Utility::statics.PlayerCurrentDrift = choice.drift_level;
    return true;
}
