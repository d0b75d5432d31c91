/*
 * Turns injected touch and key events into per-frame state. The injectors only append to a queue;
 * begin_frame drops finished touches, resets the per-frame flags and replays the queue through
 * apply, which hands touches to move and end. An event that would hide a state before it was
 * visible for a frame is carried over, and later events of the same finger or key stay behind it.
 */
#include "engine/device/InputState.h"

#include <algorithm>

namespace engine {

namespace {

bool finished(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

// Only the first change in a frame sets deltaTime; a second would measure zero against the
// last_change just written. The parameter is auto because Tracked is private to InputState and
// cannot be named here.
void mark_changed(auto& tracked, double now) {
    if (!tracked.changed) {
        tracked.touch.deltaTime = static_cast<float>(now - tracked.last_change);
        tracked.last_change = now;
        tracked.changed = true;
    }
}

} // namespace

void InputState::touch_down(int finger, Vector2 position) {
    queue_.push_back({Kind::Down, finger, position, {}});
}
void InputState::touch_move(int finger, Vector2 position) {
    queue_.push_back({Kind::Move, finger, position, {}});
}
void InputState::touch_up(int finger) {
    queue_.push_back({Kind::Up, finger, {}, {}});
}
void InputState::touch_cancel(int finger) {
    queue_.push_back({Kind::Cancel, finger, {}, {}});
}
void InputState::key(KeyCode key, bool down) {
    queue_.push_back({down ? Kind::KeyDown : Kind::KeyUp, 0, {}, key});
}

InputState::Tracked* InputState::find(int finger) {
    for (Tracked& tracked : touches_) {
        if (tracked.touch.fingerId == finger) {
            return &tracked;
        }
    }
    return nullptr;
}

// Once an event of a finger or key waits, the later ones of the same finger or key wait behind it.
bool InputState::waits_behind(const Event& event) const {
    // Touches compare by finger and keys by key, so a waiting touch never holds back a key event.
    return std::any_of(carried_.begin(), carried_.end(), [&](const Event& waiting) {
        return is_touch(waiting.kind) == is_touch(event.kind) &&
               (is_touch(event.kind) ? waiting.finger == event.finger : waiting.key == event.key);
    });
}

void InputState::begin_frame(double now) {
    // Finished touches were visible for one frame and go before the replay, so a waiting Down of
    // the same finger finds no entry and starts a new touch.
    std::erase_if(touches_, [](const Tracked& t) { return finished(t.touch); });
    for (Tracked& tracked : touches_) {
        tracked.touch.deltaPosition = {};
        tracked.began = false;
        tracked.changed = false;
    }
    pressed_.fill(false);
    released_.fill(false);
    carried_.clear();
    // Down and Up of finger 1 queued together: Down shows Began and Up is carried; the next frame
    // shows Ended, and the one after drops the touch.
    for (const Event& event : queue_) {
        if (waits_behind(event) || !apply(event, now)) {
            carried_.push_back(event);
        }
    }
    // Carried events become the head of the next queue, ahead of anything injected later, which
    // keeps their order.
    queue_.swap(carried_);
    carried_.clear();
    // A new touch is stored with changed set, so it keeps Began here and turns Stationary next
    // frame unless something changes it.
    for (Tracked& tracked : touches_) {
        if (!tracked.changed) {
            tracked.touch.phase = TouchPhase::Stationary;
            tracked.touch.deltaTime = static_cast<float>(now - tracked.last_change);
        }
    }
}

bool InputState::apply(const Event& event, double now) {
    const std::size_t k = index(event.key);
    switch (event.kind) {
    case Kind::Down:
        if (Tracked* tracked = find(event.finger)) {
            // a finger still down moves; one lifted this frame comes down again next frame
            return !finished(tracked->touch) && move(*tracked, event.position, now);
        }
        touches_.push_back(
            {Touch{event.finger, event.position, {}, 0.0f, TouchPhase::Began}, now, true, true});
        return true;
    case Kind::Move:
        if (Tracked* tracked = find(event.finger); tracked != nullptr && !finished(tracked->touch)) {
            return move(*tracked, event.position, now);
        }
        return true;
    case Kind::Up:
        return end(event.finger, TouchPhase::Ended, now);
    case Kind::Cancel:
        return end(event.finger, TouchPhase::Canceled, now);
    case Kind::KeyDown:
        if (released_[k]) {
            return false;
        }
        // A repeated KeyDown on a held key is no new press.
        pressed_[k] = pressed_[k] || !held_[k];
        held_[k] = true;
        return true;
    case Kind::KeyUp:
        if (pressed_[k]) {
            return false; // down for one frame at least
        }
        released_[k] = released_[k] || held_[k];
        held_[k] = false;
        return true;
    }
    return true;
}

bool InputState::move(Tracked& tracked, Vector2 position, double now) {
    if (position == tracked.touch.position) {
        return true;
    }
    // Moves within a frame add up: 0 to 3 to 5 gives a delta of 5.
    tracked.touch.deltaPosition += position - tracked.touch.position;
    tracked.touch.position = position;
    if (!tracked.began) {
        tracked.touch.phase = TouchPhase::Moved;
    }
    mark_changed(tracked, now);
    return true;
}

bool InputState::end(int finger, TouchPhase phase, double now) {
    Tracked* tracked = find(finger);
    if (tracked == nullptr || finished(tracked->touch)) {
        return true;
    }
    if (tracked->began) {
        return false; // a touch shows Began for one frame at least
    }
    tracked->touch.phase = phase;
    mark_changed(*tracked, now);
    return true;
}

} // namespace engine
