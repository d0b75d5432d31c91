#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <utility>
#include <vector>

// The SDK event handlers one component has connected. A copy of the component starts with none, so it never
// disconnects the original's handlers.
class SdkSubscriptions {
public:
    SdkSubscriptions() = default;
    SdkSubscriptions(const SdkSubscriptions&) {}
    SdkSubscriptions& operator=(const SdkSubscriptions&) { return *this; }

    // The handler runs only while its component exists.
    template <class Signal, class T, class... Params>
    void add(Signal& signal, engine::Ref<T> target, void (T::*handler)(Params...)) {
        auto id = signal.connect([target, handler](const auto&... args) {
            if (T* component = target.get()) {
                (component->*handler)(args...);
            }
        });
        disconnects_.push_back([&signal, id] { signal.disconnect(id); });
    }

    bool empty() const { return disconnects_.empty(); }

    void clear() {
        for (const auto& disconnect : disconnects_) {
            disconnect();
        }
        disconnects_.clear();
    }

private:
    std::vector<std::function<void()>> disconnects_;
};
