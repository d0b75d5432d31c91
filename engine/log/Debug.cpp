/*
 * Sends each text with its level to the log of the current process, or to stderr, without the
 * level, when no process exists. The on/off switch has no such fallback: it goes through
 * Process::current().
 */
#include "engine/log/Debug.h"

#include "engine/core/Process.h"

#include <cstdio>

namespace engine {

namespace {

void write(LogLevel level, std::string_view text) {
    if (Process* process = Process::current_or_null()) {
        process->log().write(level, text);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace

void Debug::Log(std::string_view text) {
    write(LogLevel::Info, text);
}
void Debug::LogTrace(std::string_view text) {
    write(LogLevel::Trace, text);
}
void Debug::LogWarning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    write(LogLevel::Error, text);
}
void Debug::set_logger_enabled(bool on) {
    Process::current().log().set_enabled(on);
}
bool Debug::logger_enabled() {
    return Process::current().log().enabled();
}

} // namespace engine
