/*
 * Keeps three lists of callbacks and runs each list in the order of adding. Ids come from one
 * counter shared by the lists, so removal needs only the id. An entry removed during a run is only
 * marked, and is erased when the outermost run ends.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>

namespace engine {

FrameHooks::Id FrameHooks::add_physics_step(std::function<void(float)> hook) {
    physics_.push_back({next_id_, std::move(hook), false});
    return next_id_++;
}

FrameHooks::Id FrameHooks::add_before_update(std::function<void()> hook) {
    before_update_.push_back({next_id_, std::move(hook), false});
    return next_id_++;
}

FrameHooks::Id FrameHooks::add_render(std::function<void()> hook) {
    render_.push_back({next_id_, std::move(hook), false});
    return next_id_++;
}

void FrameHooks::remove(Id id) {
    auto mark = [id](auto& list) {
        for (auto& entry : list) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
    };
    mark(physics_);
    mark(before_update_);
    mark(render_);
    // Erasing during a run would shift entries under the loop's index and could destroy the hook
    // that is executing.
    if (running_ == 0) {
        purge();
    }
}

void FrameHooks::purge() {
    auto removed = [](const auto& entry) { return entry.removed; };
    std::erase_if(physics_, removed);
    std::erase_if(before_update_, removed);
    std::erase_if(render_, removed);
}

template <class F, class... A>
void FrameHooks::run(std::deque<Entry<F>>& list, A... args) {
    // A count rather than a flag, because a hook may start another run.
    ++running_;
    // a deque keeps each hook in place while a hook adds another
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].removed) {
            list[i].fn(args...);
        }
    }
    if (--running_ == 0) {
        purge();
    }
}

void FrameHooks::run_physics_step(float step_seconds) {
    run(physics_, step_seconds);
}
void FrameHooks::run_before_update() {
    run(before_update_);
}
void FrameHooks::run_render() {
    run(render_);
}

} // namespace engine
