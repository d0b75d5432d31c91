#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace engine {

// Where later subsystems plug into the frame: the physics step (after FixedUpdate, once per fixed step),
// a pass before Update (SDK executors), and rendering (before end-of-frame waits).
class FrameHooks {
public:
    using Id = std::uint64_t;

    Id add_physics_step(std::function<void(float step_seconds)> hook);
    Id add_before_update(std::function<void()> hook);
    Id add_render(std::function<void()> hook);
    // Safe from inside a hook.
    void remove(Id id);

    void run_physics_step(float step_seconds);
    void run_before_update();
    void run_render();

private:
    template <class F>
    struct Entry {
        Id id;
        F fn;
        bool removed;
    };
    template <class F, class... A>
    void run(std::deque<Entry<F>>& list, A... args);
    void purge();

    std::deque<Entry<std::function<void(float)>>> physics_;
    std::deque<Entry<std::function<void()>>> before_update_;
    std::deque<Entry<std::function<void()>>> render_;
    Id next_id_ = 1;
    int running_ = 0;
};

} // namespace engine
