#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

// Runs a callback the caller handed in, which may be empty.
template <class F, class... Args>
void call_if_set(const F& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

// An SDK event: handlers connect and disconnect by id; raising calls a copy of the list, so a handler may
// connect or disconnect others while it runs. Thread-safe.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id connect(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++last_id_, std::move(handler));
        return last_id_;
    }

    void disconnect(Id id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

    void raise(const Args&... args) const {
        std::vector<std::pair<Id, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const auto& entry : copy) {
            entry.second(args...);
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Id, Handler>> handlers_;
    Id last_id_ = 0;
};

} // namespace platform
