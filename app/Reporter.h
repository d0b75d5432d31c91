#pragma once

#include <cstddef>
#include <ostream>

namespace app {

// Prints what the ad networks and the analytics service saw since the last look.
class Reporter {
public:
    explicit Reporter(std::ostream& out) : out_(out) {}

    void report();

private:
    std::ostream& out_;
    std::size_t ads_seen_ = 0;
    std::size_t events_seen_ = 0;
};

} // namespace app
