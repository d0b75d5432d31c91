#pragma once

#include "platform/tween/Easing.h"
#include "platform/tween/TweenState.h"

#include <cstdint>
#include <functional>

namespace platform::tween {

// A handle to a running tween of the current process. It stays harmless once the tween has ended or been
// killed: setters then do nothing and queries read as ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : id_(id) {}

    Tween& SetEase(Ease ease);
    // loops below 0: endless.
    Tween& SetLoops(int loops, LoopType type = default_loop_type);
    Tween& SetDelay(float seconds);
    // true: runs on real time, through pauses and time scale 0.
    Tween& SetUpdate(bool unscaled_time);
    // Runs once, when the last loop ends (never for an endless tween, nor when it dies with its target).
    Tween& OnComplete(std::function<void()> callback);

    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    float Elapsed() const;
    std::uint64_t id() const { return id_; }

protected:
    TweenState* state() const;

private:
    std::uint64_t id_ = 0;
};

} // namespace platform::tween
