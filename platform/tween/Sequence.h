#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace platform::tween {

// A time line of tweens, waits and callbacks that runs as one tween. Items are placed before it starts; a
// placed tween belongs to the sequence (its own handle reads as ended). Its time runs linearly unless an
// ease is set; its callbacks run when its time passes them going forwards.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::uint64_t id) : Tween(id) {}

    // At the end of the line.
    Sequence& Append(Tween tween);
    // Starting with the item placed last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    Sequence& SetLoops(int loops, LoopType type = default_loop_type);
    Sequence& SetDelay(float seconds);
    Sequence& SetUpdate(bool unscaled_time);
    Sequence& OnComplete(std::function<void()> callback);

private:
    TweenState* open_state(const char* what) const;
    void place(float at, Tween tween, const char* what);
    float last_at_ = 0.0f;
};

} // namespace platform::tween
