#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Keyframes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::tween {

// Restart jumps back to the start value each loop, Yoyo runs every other loop backwards, Incremental goes on
// from where the last loop ended (single tweens; a sequence treats it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };
inline constexpr LoopType default_loop_type = LoopType::Restart;

// What a tween drives on its target.
enum class Channel : std::uint8_t {
    Position,         // Transform, world
    LocalPosition,    // Transform
    AnchoredPosition, // RectTransform (x, y)
    LocalScale,       // Transform
    LocalRotation,    // Transform: `end` degrees added about its local axes
    ImageAlpha,       // Image colour alpha (x)
    TextAlpha,        // Text colour alpha (x)
    GroupAlpha,       // CanvasGroup alpha (x)
    Value,            // a float through get/set, owned by the target
    Interval,         // nothing: a wait, a delayed call
    Sequence,         // children placed on a time line
};

struct TimedCallback {
    float at;
    std::function<void()> run;
};

// One tween or sequence and its progress. Times are seconds of the clock the tween runs on.
struct TweenState {
    std::uint64_t id = 0;
    engine::Ref<engine::Object> target; // the tween dies with it
    Channel channel = Channel::Interval;
    engine::Vector3 end; // the end value, or the rotation to add
    Keyframes frames;    // when set: offsets from the start value instead of a move to `end`
    std::function<float()> get;
    std::function<void(float)> set;
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1; // below 0: endless
    LoopType loop_type = default_loop_type;
    Ease ease = default_ease;
    bool unscaled = false;
    bool paused = false;
    std::function<void()> on_complete;

    std::vector<TweenState> children;
    std::vector<float> child_at;
    std::vector<TimedCallback> callbacks;

    float elapsed = 0.0f; // since it was made, its delay included
    bool started = false;
    bool killed = false;

    // Delay plus every loop; endless: infinity.
    float Span() const;
    // Moves to `elapsed` (it may go back, in a sequence) and writes the target. True when this move reached
    // the end of its last loop. A callback it runs may kill it; it then stops where it is.
    bool Seek(float to);

private:
    engine::Vector3 start_;
    engine::Quaternion start_rotation_;
    int seq_loop_ = -1;
    float seq_local_ = -1.0f;

    void read_start();
    void apply(int loop, float fraction);
    void write(engine::Vector3 value);
    void seek_sequence(int loop, float fraction);
    void move_children(float from, float to, bool run_callbacks);
};

} // namespace platform::tween
