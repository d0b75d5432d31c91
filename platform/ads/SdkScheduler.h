#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace platform {

// The simulated networks' own clock work: steps due at a time of the unscaled clock, run by the platform's
// per-frame pass in the order they fall due (ties in the order they were scheduled). A step scheduled while a
// pass runs waits for the next pass, so a pass always ends.
class SdkScheduler {
public:
    void at(double due, std::function<void()> step);
    void run_due(double now);

private:
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> steps_;
    std::uint64_t next_seq_ = 0;
};

} // namespace platform
