/*
 * Hands pictures from the calling thread to one worker, which encodes each and replaces its target
 * file. The mutex guards the job list and both flags, and one condition variable serves the worker
 * as well as callers waiting for idleness, so every change is announced to all waiters.
 */
#include "engine/draw/PngWriteQueue.h"

#include "engine/draw/PngCodec.h"
#include "engine/io/AtomicFile.h"
#include "engine/log/LogSink.h"

#include <utility>

namespace engine {

PngWriteQueue::PngWriteQueue(LogSink& log) : log_(log), thread_([this] { work(); }) {}

PngWriteQueue::~PngWriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The worker leaves its loop only when the list is empty, so this join also waits for the jobs
    // still queued.
    thread_.join();
}

void PngWriteQueue::push(std::filesystem::path path, Picture image) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(path), std::move(image)});
    }
    changed_.notify_all();
}

void PngWriteQueue::wait_idle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PngWriteQueue::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) {
            return; // stopping, and nothing left to write
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the removal, so wait_idle cannot find an empty list while
        // this job is still being written.
        busy_ = true;
        // Encoding and disk work run unlocked, so push does not have to wait for them.
        lock.unlock();
        write(job);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void PngWriteQueue::write(const Job& job) {
    std::string error;
    const std::vector<std::uint8_t> bytes = PngCodec::encode(job.image, error);
    if (bytes.empty() || !atomic_replace(job.path, bytes, error)) {
        // Runs on the worker thread, so the sink is called from there.
        log_.write(LogLevel::Error, "Screenshot not written to " + job.path.string() + ": " + error);
    }
}

} // namespace engine
