#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Callbacks added in code. A listener with an owner runs only while its owner lives, so a callback into a
// destroyed component does nothing. A copy (Instantiate) starts with no listeners: they belong to the
// instance that code subscribed to.
template <class... Args>
class Event {
public:
    using Id = std::uint64_t;
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Id AddListener(Fn fn) { return add(Ref<Component>{}, false, std::move(fn)); }
    Id AddListener(Ref<Component> owner, Fn fn) { return add(std::move(owner), true, std::move(fn)); }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Listeners added while it runs wait for the next call; those removed meanwhile do not run.
    void Invoke(Args... args) {
        const Id last = next_id_ - 1;
        Id visited = 0;
        for (;;) {
            auto next = std::find_if(listeners_.begin(), listeners_.end(),
                                     [visited](const Listener& l) { return l.id > visited; });
            if (next == listeners_.end() || next->id > last) {
                return;
            }
            visited = next->id;
            if (next->owned && !next->owner) {
                continue;
            }
            Fn fn = next->fn; // the listener may add or remove listeners while it runs
            fn(args...);
        }
    }

private:
    struct Listener {
        Id id;
        Ref<Component> owner;
        bool owned;
        Fn fn;
    };

    Id add(Ref<Component> owner, bool owned, Fn fn) {
        const Id id = next_id_++;
        listeners_.push_back({id, std::move(owner), owned, std::move(fn)});
        return id;
    }

    std::vector<Listener> listeners_;
    Id next_id_ = 1;
};

} // namespace engine
