/*
 * Forwards each call to the engine's state for one id, looked up afresh every time because the
 * engine moves its states between passes. Nothing but the id is kept, so copies of a handle
 * control the same tween.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenEngine.h"

#include <utility>

namespace platform::tween {

TweenState* Tween::state() const {
    // Id 0 marks an empty handle; the engine numbers from 1. The pointer is good only until the
    // engine's lists next change, so don't store it.
    return id_ == 0 ? nullptr : TweenEngine::current().Find(id_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = state()) {
        s->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = state()) {
        s->loops = loops;
        s->loop_type = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* s = state()) {
        s->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled_time) {
    if (TweenState* s = state()) {
        s->unscaled = unscaled_time;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = state()) {
        s->on_complete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (id_ != 0) {
        TweenEngine::current().Kill(id_, complete);
    }
}

void Tween::Pause() {
    if (TweenState* s = state()) {
        s->paused = true;
    }
}

void Tween::Play() {
    if (TweenState* s = state()) {
        s->paused = false;
    }
}

bool Tween::IsActive() const {
    return state() != nullptr;
}

// Also true while the delay is still running.
bool Tween::IsPlaying() const {
    const TweenState* s = state();
    return s != nullptr && !s->paused;
}

float Tween::Elapsed() const {
    const TweenState* s = state();
    return s != nullptr ? s->elapsed : 0.0f;
}

} // namespace platform::tween
