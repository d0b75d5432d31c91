/*
 * Turns an elapsed time into a loop number and a fraction, then writes the matching value to the
 * target or moves a sequence's children. The start value is read once, when the delay has passed,
 * and later steps compute from it rather than from the target's current value. Sequences remember
 * their last loop and position, so each step covers the stretch in between and can cross several
 * loops. Children use the same seek, which makes nesting work.
 */
#include "platform/tween/TweenState.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::tween {

using engine::Vector3;

namespace {
// More loops than this in one step (a tiny duration against a long frame) are skipped over.
constexpr int max_wraps_per_step = 64;

// The cast is unchecked: whoever makes the state must pair the channel with a target of the right
// type.
engine::Transform& transform_of(engine::Object& target) {
    return static_cast<engine::Transform&>(target);
}
} // namespace

float TweenState::Span() const {
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
    return delay + duration * static_cast<float>(loops);
}

bool TweenState::Seek(float to) {
    const float span = Span();
    // Remembered so that the end is reported only when crossed; further seeks beyond it return
    // false. Going back below it arms the report again, which lets a child complete once per loop
    // of its sequence.
    const bool was_done = elapsed >= span;
    elapsed = to;
    if (to < delay) {
        // A sequence winding back puts a started child at its start value. One that never started
        // leaves its target untouched.
        if (started) {
            apply(0, 0.0f);
        }
        return false;
    }
    if (!started) {
        started = true;
        // Read this late so that a child starts from wherever earlier children left the target.
        read_start();
    }
    const float p = to - delay;
    int loop = 0;
    float fraction = 1.0f;
    if (duration > 0.0f) {
        const float whole = std::floor(p / duration);
        // With delay 1, duration 2 and 3 loops, time 6 gives loop 2 at fraction 0.5. Time 7 would
        // be loop 3 at 0, so it is held at loop 2, fraction 1, to rest on the end value.
        if (loops >= 0 && whole >= static_cast<float>(loops)) {
            loop = loops - 1;
        } else {
            // The cap keeps the conversion to int in range for very long endless runs.
            loop = static_cast<int>(std::min(whole, 1e9f));
            fraction = (p - whole * duration) / duration;
        }
    } else if (loops > 0) {
        loop = loops - 1;
    }
    if (channel == Channel::Sequence) {
        seek_sequence(loop, fraction);
    } else {
        apply(loop, fraction);
    }
    return !killed && !was_done && to >= span;
}

void TweenState::read_start() {
    engine::Object* object = target.get();
    if (object == nullptr) {
        return;
    }
    switch (channel) {
    case Channel::Position:
        start_ = transform_of(*object).position();
        break;
    case Channel::LocalPosition:
        start_ = transform_of(*object).localPosition();
        break;
    case Channel::AnchoredPosition:
        start_ = static_cast<engine::RectTransform&>(*object).anchoredPosition;
        break;
    case Channel::LocalScale:
        start_ = transform_of(*object).localScale();
        break;
    case Channel::LocalRotation:
        start_rotation_ = transform_of(*object).localRotation();
        break;
    case Channel::ImageAlpha:
        // Single numbers travel in x, so the same vector interpolation serves all channels but
        // rotation.
        start_.x = static_cast<engine::Image&>(*object).color.a;
        break;
    case Channel::TextAlpha:
        start_.x = static_cast<engine::Text&>(*object).color.a;
        break;
    case Channel::GroupAlpha:
        start_.x = static_cast<engine::CanvasGroup&>(*object).alpha();
        break;
    case Channel::Value:
        start_.x = get ? get() : 0.0f;
        break;
    case Channel::Interval:
    case Channel::Sequence:
        break;
    }
}

void TweenState::apply(int loop, float fraction) {
    if (channel == Channel::Interval || channel == Channel::Sequence || !target) {
        return;
    }
    const bool backwards = loop_type == LoopType::Yoyo && loop % 2 != 0;
    // The fraction is mirrored before easing, so the way back retraces the same curve: a quarter
    // into a backward loop samples at 0.75.
    const float eased = Easing::Evaluate(ease, backwards ? 1.0f - fraction : fraction);
    if (!frames.offsets.empty()) {
        const Vector3 offset = frames.At(eased);
        if (channel == Channel::LocalRotation) {
            transform_of(*target.get())
                .set_localRotation(start_rotation_ * engine::Quaternion::Euler(offset));
        } else {
            write(start_ + offset);
        }
        return;
    }
    // Incremental loops add whole moves: from 10 to 14, loop 2 at 0.5 gives k = 2.5 and the value
    // 20. This needs the unclamped interpolation below.
    const float k = loop_type == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
    if (channel == Channel::LocalRotation) {
        // The angles are scaled before the quaternion is built, so an end of 720 degrees makes two
        // full turns.
        transform_of(*target.get()).set_localRotation(start_rotation_ * engine::Quaternion::Euler(end * k));
        return;
    }
    write(Vector3::LerpUnclamped(start_, end, k));
}

void TweenState::write(Vector3 value) {
    engine::Object& object = *target.get();
    switch (channel) {
    case Channel::Position:
        transform_of(object).set_position(value);
        break;
    case Channel::LocalPosition:
        transform_of(object).set_localPosition(value);
        break;
    case Channel::AnchoredPosition:
        static_cast<engine::RectTransform&>(object).anchoredPosition = {value.x, value.y};
        break;
    case Channel::LocalScale:
        transform_of(object).set_localScale(value);
        break;
    case Channel::ImageAlpha:
        static_cast<engine::Image&>(object).color.a = engine::Mathf::Clamp01(value.x);
        break;
    case Channel::TextAlpha:
        static_cast<engine::Text&>(object).color.a = engine::Mathf::Clamp01(value.x);
        break;
    case Channel::GroupAlpha:
        static_cast<engine::CanvasGroup&>(object).set_alpha(value.x);
        break;
    case Channel::Value:
        if (set) {
            set(value.x);
        }
        break;
    case Channel::LocalRotation:
    case Channel::Interval:
    case Channel::Sequence:
        break;
    }
}

void TweenState::seek_sequence(int loop, float fraction) {
    const bool backwards = loop_type == LoopType::Yoyo && loop % 2 != 0;
    const float local = Easing::Evaluate(ease, backwards ? 1.0f - fraction : fraction) * duration;
    // First step. Starting from -1 rather than 0 lets callbacks placed at time 0 run, since the
    // start of a stretch is excluded. If the step already lies in a later loop, the first loop is
    // played to its end here.
    if (seq_loop_ < 0) {
        seq_loop_ = 0;
        move_children(-1.0f, seq_loop_ == loop ? local : duration, true);
        seq_local_ = seq_loop_ == loop ? local : duration;
    }
    // Finishes each loop left behind in turn, so callbacks and completions inside a long frame are
    // not lost, up to the wrap limit.
    for (int wraps = 0; seq_loop_ < loop && !killed; ++wraps) {
        const bool was_backwards = loop_type == LoopType::Yoyo && seq_loop_ % 2 != 0;
        move_children(seq_local_, was_backwards ? 0.0f : duration, !was_backwards);
        ++seq_loop_;
        if (wraps >= max_wraps_per_step) {
            // The jump comes before the direction is worked out, so a Yoyo sequence resumes in the
            // direction of the loop it lands in.
            seq_loop_ = loop;
        }
        const bool now_backwards = loop_type == LoopType::Yoyo && seq_loop_ % 2 != 0;
        if (now_backwards) {
            // A backward loop begins where the forward one stopped, so nothing has to be rewound.
            seq_local_ = duration;
        } else {
            // back to the start of the line: the children unwind in reverse, then the new loop begins
            move_children(was_backwards ? 0.0f : duration, 0.0f, false);
            move_children(-1.0f, 0.0f, true);
            seq_local_ = 0.0f;
        }
    }
    if (!killed && local != seq_local_) {
        move_children(seq_local_, local, !backwards);
        seq_local_ = local;
    }
}

// Forwards, children move in the order they were placed; backwards, in reverse. When two of them
// drive the same value, the one placed first then writes last and its start value stands.
void TweenState::move_children(float from, float to, bool run_callbacks) {
    const bool forward = to >= from;
    const std::size_t n = children.size();
    for (std::size_t k = 0; k < n && !killed; ++k) {
        TweenState& child = children[forward ? k : n - 1 - k];
        const float at = child_at[forward ? k : n - 1 - k];
        if (!child.target) {
            continue; // died with its target: neither moves nor calls back
        }
        // at the end of the line every child is done, whatever the rounding of its place
        const float child_to = to >= duration ? std::max(to - at, child.Span()) : to - at;
        if (child.Seek(child_to) && child.on_complete) {
            // Called without being moved out, so it can run again in the next loop.
            child.on_complete();
        }
    }
    if (!run_callbacks || !forward) {
        return;
    }
    for (std::size_t k = 0; k < callbacks.size() && !killed; ++k) {
        // The start is excluded and the end included, so a callback at 1.0 runs in the step 0.9 to
        // 1.0 and not again in 1.0 to 1.1. Callbacks run after the children have moved, in the
        // order they were added rather than by time.
        if (callbacks[k].at > from && callbacks[k].at <= to && callbacks[k].run) {
            callbacks[k].run();
        }
    }
}

} // namespace platform::tween
