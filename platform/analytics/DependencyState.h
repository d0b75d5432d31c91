/*
 * Lists the outcomes of a dependency check and maps each to its text.
 */
#pragma once

#include <string_view>

namespace platform::analytics {

// What the analytics service's dependency check found.
enum class DependencyState { Available, Missing, Outdated, Disabled, Other };

constexpr std::string_view dependency_state_name(DependencyState state) {
    switch (state) {
    case DependencyState::Available:
        return "Available";
    case DependencyState::Missing:
        return "Missing";
    case DependencyState::Outdated:
        return "Outdated";
    case DependencyState::Disabled:
        return "Disabled";
    case DependencyState::Other:
        return "Other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Other";
}

} // namespace platform::analytics
