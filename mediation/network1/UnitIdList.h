#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A manager's list of unit ids and the index into it, which comes from scene data: never trusted.
struct UnitIdList {
    // The entry at `index`; null when there is none (an empty list, an index out of range).
    static const std::string* entry(const std::vector<std::string>& ids, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) {
            return nullptr;
        }
        return &ids[static_cast<std::size_t>(index)];
    }

    // Moves `index` on by one, back to 0 at the list's end.
    static void rotate(int& index, const std::vector<std::string>& ids) {
        if (index < 0 || static_cast<std::size_t>(index) + 1 >= ids.size()) {
            index = 0;
        } else {
            ++index;
        }
    }
};
