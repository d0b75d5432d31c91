/*
 * Keeps steps in a map ordered by due time, then sequence number, and runs those that have come
 * due.
 */
#include "platform/ads/SdkScheduler.h"

#include <vector>

namespace platform {

void SdkScheduler::at(double due, std::function<void()> step) {
    steps_.emplace(std::pair{due, next_seq_++}, std::move(step));
}

void SdkScheduler::run_due(double now) {
    const std::uint64_t limit = next_seq_;
    // The due keys are collected before any step runs, so a step that schedules another cannot
    // lengthen this pass.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& [key, step] : steps_) {
        if (key.first > now) {
            break;
        }
        if (key.second < limit) {
            due.push_back(key);
        }
    }
    for (const auto& key : due) {
        auto it = steps_.find(key);
        std::function<void()> step = std::move(it->second);
        steps_.erase(it);
        step();
    }
}

} // namespace platform
