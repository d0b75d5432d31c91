#pragma once

#include "engine/core/ListenerList.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace platform {

// Runs a callback the caller handed in, which may be empty.
template <class F, class... Args>
void call_if_set(const F& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

// An SDK event: handlers connect and disconnect by id, also while it is raised and from other threads.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = typename engine::ListenerList<Args...>::Id;

    Id connect(Handler handler) { return handlers_.add(std::move(handler)); }
    void disconnect(Id id) { handlers_.remove(id); }
    std::size_t size() const { return handlers_.size(); }
    void raise(const Args&... args) { handlers_.call(args...); }

private:
    engine::ListenerList<Args...> handlers_;
};

} // namespace platform
