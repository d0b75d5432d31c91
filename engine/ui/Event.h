#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <utility>

namespace engine {

// Callbacks added in code. A listener with an owner runs only while its owner lives, so a callback into a
// destroyed component does nothing. A copy (Instantiate) starts with no listeners: they belong to the
// instance that code subscribed to.
template <class... Args>
class Event {
public:
    using Id = typename ListenerList<Args...>::Id;
    using Fn = typename ListenerList<Args...>::Fn;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Id AddListener(Fn fn) { return listeners_.add(std::move(fn)); }
    Id AddListener(Ref<Component> owner, Fn fn) {
        return listeners_.add([owner = std::move(owner), fn = std::move(fn)](Args... args) {
            if (owner) {
                fn(args...);
            }
        });
    }
    void RemoveListener(Id id) { listeners_.remove(id); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Listeners added while it runs wait for the next call; those removed meanwhile do not run.
    void Invoke(Args... args) { listeners_.call(args...); }

private:
    ListenerList<Args...> listeners_;
};

} // namespace engine
