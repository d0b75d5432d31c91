#pragma once

#include "engine/draw/Picture.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class LogSink;

// Encodes images to PNG files on a thread of its own, so a frame never waits for a file. A file that
// cannot be written is logged with the reason. Every queued file is written before destruction returns.
class PngWriteQueue {
public:
    explicit PngWriteQueue(LogSink& log);
    ~PngWriteQueue();
    PngWriteQueue(const PngWriteQueue&) = delete;
    PngWriteQueue& operator=(const PngWriteQueue&) = delete;

    void push(std::filesystem::path path, Picture image);
    // Returns once every file pushed so far is written or refused.
    void wait_idle();

private:
    struct Job {
        std::filesystem::path path;
        Picture image;
    };
    void work();
    void write(const Job& job);

    LogSink& log_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: started once the members it uses exist
};

} // namespace engine
