#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace engine {

// Callbacks by id. A listener may add or remove listeners, itself included, while a call runs: those added
// wait for the next call, those removed do not run again. Removed entries are only marked while any call
// runs, and a deque keeps every entry in place as others are added, so a running callback is never moved.
// The lock is not held while a callback runs, so a callback on one thread may use the list from another.
template <class... Args>
class ListenerList {
public:
    using Id = std::uint64_t;
    using Fn = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    Id add(Fn fn) {
        std::lock_guard lock(mutex_);
        entries_.push_back({next_id_, std::move(fn), false});
        return next_id_++;
    }

    void remove(Id id) {
        std::lock_guard lock(mutex_);
        for (Entry& entry : entries_) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        purge_if_idle();
    }

    void clear() {
        std::lock_guard lock(mutex_);
        for (Entry& entry : entries_) {
            entry.removed = true;
        }
        purge_if_idle();
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const Entry& entry) { return !entry.removed; }));
    }

    void call(Args... args) {
        std::unique_lock lock(mutex_);
        ++running_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (entry.removed) {
                continue;
            }
            lock.unlock();
            entry.fn(args...);
            lock.lock();
        }
        --running_;
        purge_if_idle();
    }

private:
    struct Entry {
        Id id;
        Fn fn;
        bool removed;
    };

    void purge_if_idle() {
        if (running_ == 0) {
            std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
        }
    }

    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
    Id next_id_ = 1;
    int running_ = 0;
};

} // namespace engine
