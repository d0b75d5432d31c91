#pragma once

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Trace: a step-by-step line that narrates what another record (an SDK's journal, the analytics events)
// already holds; a reader may fold it into that record.
enum class LogLevel { Trace, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

// Where every log line of a process goes. Thread-safe: worker threads log too.
class LogSink {
public:
    // `echo` as set_echo takes it; given here, so that the owner's first lines are printed too.
    explicit LogSink(std::ostream* echo = nullptr) : echo_(echo) {}

    void write(LogLevel level, std::string_view text); // dropped while disabled
    void set_enabled(bool on);
    bool enabled() const;

    std::vector<LogLine> lines() const;                        // a copy, in order
    std::vector<LogLine> lines_since(std::size_t first) const; // the lines from index `first` on
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear();

    // Prints each line as it is written; nullptr stops printing. The stream must outlive the sink's use of
    // it.
    void set_echo(std::ostream* out);

private:
    mutable std::mutex mutex_;
    bool enabled_ = true;
    std::vector<LogLine> lines_;
    std::ostream* echo_ = nullptr;
};

} // namespace engine
