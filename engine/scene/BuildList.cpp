/*
 * Keeps scenes in the order they were added, and that position is the build index.
 */
#include "engine/scene/BuildList.h"

namespace engine {

BuildList& BuildList::add(std::string name, std::function<void()> build) {
    entries_.push_back({std::move(name), std::move(build)});
    return *this;
}

// With duplicate names, the first one added wins.
int BuildList::index_of(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer goes into the vector, so a later add can invalidate it.
const BuildList::Entry* BuildList::at(int index) const {
    return index >= 0 && index < size() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace engine
