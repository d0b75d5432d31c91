/*
 * Collects work under a mutex and runs it in batches.
 */
#include "platform/ads/network1/MainThreadExecutor.h"

namespace platform::network1 {

void MainThreadExecutor::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadExecutor::run_pass() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping the queue out frees the mutex before any work runs; work that posts more would
        // otherwise block on it.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        if (work) {
            work();
        }
    }
}

std::size_t MainThreadExecutor::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace platform::network1
