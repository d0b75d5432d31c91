#pragma once

#include "app/LevelRun.h"
#include "app/driver/PlayerDriver.h"

#include <cstdint>
#include <memory>

class Game_Manager;

namespace content {
struct Track;
}

namespace app {

class RaceOrder;

// The player's hands through one level of the loaded gameplay scene, from the start signal to the verdict:
// the player driver on the track's racing line and flags, and what the end shows.
class LevelDriver {
public:
    LevelDriver(const Level& level, const content::Track& track, driver::PlayerDriver::Style style,
                std::uint64_t seed);
    ~LevelDriver();
    LevelDriver(const LevelDriver&) = delete;
    LevelDriver& operator=(const LevelDriver&) = delete;

    // One look after each frame; true once the complete or the failed dialog is up.
    bool frame();

    // The verdict and what the race paid, from the first frame looked at (race_seconds from the signal).
    const LevelResult& result() const { return result_; }

private:
    void start_race_when_signalled();
    void race_frame();
    void read_end(const Game_Manager& hub, bool won);

    driver::PlayerDriver driver_;
    std::unique_ptr<RaceOrder> order_;
    LevelResult result_;
    bool looked_ = false;
    bool racing_ = false;
    bool race_over_ = false;
    bool done_ = false;
    int coins_before_ = 0;
    double race_start_ = 0;
};

} // namespace app
