/*
 * Owns the running tweens and advances them from a frame hook. While a pass or a kill is under
 * way, a busy count holds the main list still: new tweens wait in a second list and ended ones are
 * only flagged. When the outermost operation finishes, settling erases the flagged states and
 * appends the waiting ones. Callbacks can therefore add and kill tweens while the caller still
 * holds a reference to a state.
 */
#include "platform/tween/TweenEngine.h"

#include "engine/core/Component.h"
#include "engine/core/Process.h"

#include <algorithm>

namespace platform::tween {

namespace {
template <class List>
TweenState* find_in(List& list, std::uint64_t id) {
    // Binary search needs ids in rising order. Ids are handed out in sequence and waiting tweens
    // are newer than those in the main list, so appending them keeps that order.
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const TweenState& s, std::uint64_t key) { return s.id < key; });
    return it != list.end() && it->id == id && !it->killed ? &*it : nullptr;
}
} // namespace

TweenEngine::TweenEngine(engine::Process& process) : process_(process) {
    hook_ = process_.hooks().before_update.add([this] { update(); });
}

TweenEngine::~TweenEngine() {
    // The hook captures this object, so it must go before the object does.
    process_.hooks().before_update.remove(hook_);
}

TweenEngine& TweenEngine::current() {
    return engine::Process::current().extension<TweenEngine>();
}

std::uint64_t TweenEngine::Add(TweenState state) {
    state.id = next_id_++;
    // Growing the vector during a pass could move the state being advanced. A tween added here
    // gets its first step in the next frame's pass.
    if (busy_ > 0) {
        incoming_.push_back(std::move(state));
    } else {
        active_.push_back(std::move(state));
    }
    return next_id_ - 1;
}

TweenState* TweenEngine::Find(std::uint64_t id) {
    TweenState* found = find_in(active_, id);
    return found != nullptr ? found : find_in(incoming_, id);
}

std::optional<TweenState> TweenEngine::Take(std::uint64_t id) {
    TweenState* found = Find(id);
    if (found == nullptr) {
        return std::nullopt;
    }
    // The state is moved out before the flag is set, so the taken copy stays alive while the
    // remainder left in the list can no longer be found.
    std::optional<TweenState> taken(std::move(*found));
    found->killed = true; // the husk goes at the next settle
    settle();
    return taken;
}

void TweenEngine::Kill(std::uint64_t id, bool complete) {
    if (TweenState* found = Find(id)) {
        // Keeps the found state in place while its completion callback adds or kills other tweens.
        ++busy_;
        finish(*found, complete);
        --busy_;
        settle();
    }
}

int TweenEngine::Kill(const engine::Object& target, bool complete) {
    ++busy_;
    int killed = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (!active_[i].killed && aims_at(active_[i], target)) {
            finish(active_[i], complete);
            ++killed;
        }
    }
    // The size is read again each turn, so tweens that completion callbacks add on the same target
    // are ended as well.
    for (std::size_t i = 0; i < incoming_.size(); ++i) {
        if (!incoming_[i].killed && aims_at(incoming_[i], target)) {
            finish(incoming_[i], complete);
            ++killed;
        }
    }
    --busy_;
    settle();
    return killed;
}

int TweenEngine::Count(const engine::Object& target) const {
    auto live_on_target = [&target](const TweenState& s) { return !s.killed && aims_at(s, target); };
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), live_on_target) +
                            std::count_if(incoming_.begin(), incoming_.end(), live_on_target));
}

int TweenEngine::Count() const {
    auto live = [](const TweenState& s) { return !s.killed; };
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), live) +
                            std::count_if(incoming_.begin(), incoming_.end(), live));
}

void TweenEngine::update() {
    const float game_delta = process_.clock().delta_time();
    const float real_delta = process_.clock().unscaled_delta_time();
    ++busy_;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenState& state = active_[i];
        if (state.killed) {
            continue;
        }
        // Tested before the pause flag, so a paused tween is also dropped once its target is gone.
        if (!state.target) {
            state.killed = true;
            continue;
        }
        if (state.paused) {
            continue;
        }
        // The seek reports the end only on the step that crosses it. It may run user code, which
        // is why the finish step checks again for a kill and for the target.
        if (state.Seek(state.elapsed + (state.unscaled ? real_delta : game_delta))) {
            finish(state, false);
        }
    }
    --busy_;
    settle();
}

void TweenEngine::finish(TweenState& state, bool complete) {
    if (state.killed) {
        return;
    }
    // Two ways lead to the callback: the tween ran to its end, or the caller asked for completion.
    // A plain kill midway runs nothing, and an endless tween has no end to jump to.
    const bool reached_end = state.elapsed >= state.Span();
    if (complete && !reached_end && state.loops >= 0 && state.target) {
        state.Seek(state.Span());
    }
    // Flagged before the callback runs, so a callback that kills its own tween finds nothing to
    // end twice.
    state.killed = true;
    if ((complete || reached_end) && state.loops >= 0 && state.target && state.on_complete) {
        std::function<void()> done = std::move(state.on_complete);
        done();
    }
}

void TweenEngine::settle() {
    // Passes nest when a callback kills a tween; only the outermost may reshape the lists.
    if (busy_ > 0) {
        return;
    }
    std::erase_if(active_, [](const TweenState& s) { return s.killed; });
    for (TweenState& state : incoming_) {
        if (!state.killed) {
            active_.push_back(std::move(state));
        }
    }
    incoming_.clear();
}

bool TweenEngine::aims_at(const TweenState& state, const engine::Object& target) {
    const engine::Object* aim = state.target.get();
    // A game object matches tweens on its components, but a component does not match tweens on its
    // game object. A lost target matches nothing.
    if (aim == &target) {
        return true;
    }
    const auto* component = dynamic_cast<const engine::Component*>(aim);
    return component != nullptr && static_cast<const engine::Object*>(&component->gameObject()) == &target;
}

} // namespace platform::tween
