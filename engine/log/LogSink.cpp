/*
 * Keeps log lines in memory in the order written and can echo them to a stream. One mutex guards
 * the switch, the lines and the echo pointer together. Readers get copies, so they can go through
 * them after the lock is released.
 */
#include "engine/log/LogSink.h"

#include "engine/core/VectorTail.h"

#include <algorithm>
#include <ostream>

namespace engine {

namespace {

std::string_view echo_prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    case LogLevel::Trace:
        return "[trace] ";
    case LogLevel::Info:
        break;
    }
    return "";
}

} // namespace

void LogSink::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!enabled_) {
        return;
    }
    // The view may not outlive the call, so its text is copied; the level prefix goes to the echo
    // only.
    lines_.push_back({level, std::string(text)});
    if (echo_ != nullptr) {
        // Flushed so that a crash loses no printed line.
        *echo_ << echo_prefix(level) << text << std::endl;
    }
}

void LogSink::set_enabled(bool on) {
    std::lock_guard lock(mutex_);
    enabled_ = on;
}

bool LogSink::enabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

std::vector<LogLine> LogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<LogLine> LogSink::lines_since(std::size_t first) const {
    std::lock_guard lock(mutex_);
    return vector_tail(lines_, first);
}

bool LogSink::contains(std::string_view fragment) const {
    // Takes no lock itself: count() does, and a std::mutex must not be locked twice by one thread.
    return count(fragment) > 0;
}

// An empty fragment is found in every line, so it counts them all.
std::size_t LogSink::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [fragment](const LogLine& line) {
            return line.text.find(fragment) != std::string::npos;
        }));
}

void LogSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogSink::set_echo(std::ostream* out) {
    // Waiting for the lock means no write is still using the old stream once this returns.
    std::lock_guard lock(mutex_);
    echo_ = out;
}

} // namespace engine
