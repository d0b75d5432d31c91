#pragma once

#include "engine/core/FrameHooks.h"
#include "platform/tween/TweenState.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace engine {
class Object;
class Process;
} // namespace engine

namespace platform::tween {

// The tweens of one process, advanced once a frame before Update: game-time tweens by the frame's game time
// (nothing while the time scale is 0), unscaled ones by the frame's real time. A tween whose target is gone
// is dropped without its callbacks. Tweens made or killed by a callback take effect at once; the lists only
// change shape between passes, so a pass allocates nothing.
class TweenEngine {
public:
    explicit TweenEngine(engine::Process& process);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    static TweenEngine& current(); // the current process's

    std::uint64_t Add(TweenState state);
    // A live tween, or none once it ended, was killed or was taken.
    TweenState* Find(std::uint64_t id);
    // Takes a tween out of the engine (into a sequence).
    std::optional<TweenState> Take(std::uint64_t id);
    // With `complete`, a finite tween first jumps to its end and runs its callbacks.
    void Kill(std::uint64_t id, bool complete);
    // Every tween on `target` (or, for a game object, on any of its components); how many were killed.
    int Kill(const engine::Object& target, bool complete);
    int Count(const engine::Object& target) const;
    int Count() const;

private:
    void update();
    void finish(TweenState& state, bool complete);
    void settle();
    static bool aims_at(const TweenState& state, const engine::Object& target);

    engine::Process& process_;
    engine::FrameHooks::Id hook_ = 0;
    std::vector<TweenState> active_;  // by rising id
    std::deque<TweenState> incoming_; // made while a pass runs; a deque keeps each in place
    std::uint64_t next_id_ = 1;
    int busy_ = 0;
};

} // namespace platform::tween
