/*
 * Keeps a growing history of outcomes beside the list of files failing now, both changed under one
 * mutex, and hands out copies.
 */
#include "engine/io/FileWrites.h"

#include <algorithm>

namespace engine {

void FileWrites::failed(std::string_view file, std::string_view reason) {
    std::lock_guard lock(mutex_);
    outcomes_.push_back({std::string(file), false, std::string(reason)});
    if (std::find(failing_.begin(), failing_.end(), file) == failing_.end()) {
        failing_.emplace_back(file);
    }
}

void FileWrites::landed(std::string_view file) {
    std::lock_guard lock(mutex_);
    const auto found = std::find(failing_.begin(), failing_.end(), file);
    if (found == failing_.end()) {
        return;
    }
    failing_.erase(found);
    outcomes_.push_back({std::string(file), true, {}});
}

std::vector<FileWrites::Outcome> FileWrites::since(std::size_t first) const {
    std::lock_guard lock(mutex_);
    // first is how many outcomes the caller has already seen: with 5 recorded, 3 returns the last
    // two, and 5 or more returns none.
    if (first >= outcomes_.size()) {
        return {};
    }
    return {outcomes_.begin() + static_cast<std::ptrdiff_t>(first), outcomes_.end()};
}

std::optional<FileWrites::Outcome> FileWrites::last_unsaved() const {
    std::lock_guard lock(mutex_);
    // A file still in failing_ has a failure as its newest outcome, so the first match from the
    // back is never a success.
    for (auto outcome = outcomes_.rbegin(); outcome != outcomes_.rend(); ++outcome) {
        if (std::find(failing_.begin(), failing_.end(), outcome->file) != failing_.end()) {
            return *outcome;
        }
    }
    return std::nullopt;
}

} // namespace engine
