#pragma once

#include <string_view>

namespace engine {

// Log lines of the current process (to stderr when there is none).
class Debug {
public:
    static void Log(std::string_view text);
    static void LogTrace(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // The logger's on/off switch: lines written while it is off are dropped.
    static void set_logger_enabled(bool on);
    static bool logger_enabled();
};

} // namespace engine
