#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class BuildKind { Debug, Release };

// The device and its services, as plain state that tests set and read.
struct DeviceProfile {
    using Clock = std::chrono::system_clock;

    int ram_mb = 4096;
    std::atomic<int> reachability{2}; // 0 none, 1 carrier, 2 local network; may change during a run
    BuildKind build = BuildKind::Debug;
    int screen_width = 1920;
    int screen_height = 1080;
    float dpi = 400;
    int quality_level = 0;
    int texture_mipmap_limit = 0;
    float shadow_distance = 50;
    int sleep_timeout = -2; // -1 never sleep, -2 system setting
    bool multi_touch = true;
    std::vector<std::string> opened_urls; // every URL the app opened, in order
    bool quit_requested = false;

    // The local clock: system time, moved by advance, until set_now fixes it.
    Clock::time_point now() const;
    void set_now(Clock::time_point when);
    void advance(Clock::duration by);

private:
    std::optional<Clock::time_point> fixed_now_;
    Clock::duration offset_{};
};

} // namespace engine
