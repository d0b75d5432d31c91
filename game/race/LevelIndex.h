#pragma once

#include "engine/core/Ref.h"
#include "engine/log/Debug.h"

#include <string>
#include <string_view>
#include <vector>

namespace race {

// An index read from the preferences or the save: outside the table it names nothing, and says so.
template <class T>
T* at(const std::vector<engine::Ref<T>>& table, int index, std::string_view what) {
    if (index < 0 || index >= static_cast<int>(table.size())) {
        engine::Debug::LogWarning(std::string(what) + ": no entry " + std::to_string(index));
        return nullptr;
    }
    return table[static_cast<std::size_t>(index)].get();
}

inline const int* at(const std::vector<int>& table, int index, std::string_view what) {
    if (index < 0 || index >= static_cast<int>(table.size())) {
        engine::Debug::LogWarning(std::string(what) + ": no entry " + std::to_string(index));
        return nullptr;
    }
    return &table[static_cast<std::size_t>(index)];
}

} // namespace race
