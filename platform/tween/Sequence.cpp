/*
 * Builds a time line inside an engine-held state by moving other tweens out of the engine and into
 * its child list. Every placing call goes through one check that the sequence still exists and has
 * not started, then extends the duration when needed. The position used for joining lives in the
 * handle rather than the state, so copies of a handle track it separately.
 */
#include "platform/tween/Sequence.h"

#include "engine/log/Debug.h"
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform::tween {

// An ended sequence is passed over silently, a started one logs an error. Starting happens once
// the delay has run out, so items can still be placed during the delay.
TweenState* Sequence::open_state(const char* what) const {
    TweenState* s = state();
    if (s == nullptr) {
        return nullptr;
    }
    if (s->started) {
        engine::Debug::LogError(std::string("Tween sequence: ") + what + " after it started is ignored");
        return nullptr;
    }
    return s;
}

void Sequence::place(float at, Tween tween, const char* what) {
    if (open_state(what) == nullptr || tween.id() == id()) {
        return;
    }
    TweenState* item = TweenEngine::current().Find(tween.id());
    if (item == nullptr || item->started) {
        engine::Debug::LogError(std::string("Tween sequence: ") + what + " of a tween that ended or started");
        return;
    }
    // An endless span is infinite and would make the whole line infinite, so it is cut to one loop
    // before the span is used.
    if (item->loops < 0) {
        engine::Debug::LogError("Tween sequence: an endless tween runs once inside a sequence");
        item->loops = 1;
    }
    std::optional<TweenState> taken = TweenEngine::current().Take(tween.id());
    TweenState* s = state(); // Take may have moved the engine's lists
    at = std::max(at, 0.0f);
    // The span includes the child's own delay and loops. On a line of 2 s, a 3 s tween inserted at
    // 1 extends it to 4 s; one inserted at 0 for 1 s leaves it at 2 s.
    s->duration = std::max(s->duration, at + taken->Span());
    s->child_at.push_back(at);
    s->children.push_back(std::move(*taken));
    last_at_ = at;
}

Sequence& Sequence::Append(Tween tween) {
    const TweenState* s = state();
    place(s != nullptr ? s->duration : 0.0f, tween, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    place(last_at_, tween, "Join");
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    place(at, tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenState* s = open_state("AppendInterval")) {
        // A following Join starts together with the wait, not after it.
        last_at_ = s->duration;
        s->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenState* s = open_state("AppendCallback")) {
        // Takes no time and leaves the join position alone, so a Join after it still pairs with
        // the previous tween or wait.
        s->callbacks.push_back({s->duration, std::move(callback)});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenState* s = open_state("InsertCallback")) {
        at = std::max(at, 0.0f);
        // The line must reach the callback's time, or playback would never pass it.
        s->duration = std::max(s->duration, at);
        s->callbacks.push_back({at, std::move(callback)});
    }
    return *this;
}

// These setters repeat the base ones to return a Sequence, so placing calls can follow in the same
// chain.
Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled_time) {
    Tween::SetUpdate(unscaled_time);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

} // namespace platform::tween
