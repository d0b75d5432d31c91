#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::network1 {

// Work handed to the engine's main thread: each per-frame pass runs what was queued before it, in the order
// queued; work queued while a pass runs waits for the next one. Work may be queued from any thread.
class MainThreadExecutor {
public:
    void post(std::function<void()> work);
    void run_pass();
    std::size_t queued() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace platform::network1
