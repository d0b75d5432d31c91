#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The items from index `first` on: what a reader that has seen the first `first` items has yet to see.
template <class T>
std::vector<T> vector_tail(const std::vector<T>& items, std::size_t first) {
    if (first >= items.size()) {
        return {};
    }
    return {items.begin() + static_cast<std::ptrdiff_t>(first), items.end()};
}

} // namespace engine
