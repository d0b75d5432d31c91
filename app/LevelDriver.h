#pragma once

#include "app/LevelRun.h"
#include "app/PopupPlayer.h"
#include "app/driver/PlayerDriver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
                Viewer viewer, std::uint64_t seed);
    ~LevelDriver();
    LevelDriver(const LevelDriver&) = delete;
    LevelDriver& operator=(const LevelDriver&) = delete;

    // One look after each frame; true once the complete or the failed dialog is up and its offers are over.
    bool frame();

    // While `looking` holds, the player leaves the reward offers on screen.
    void hold_offers_while(std::function<bool()> looking) { popups_.hold_while(std::move(looking)); }

    // What the player did at the reward offers on the last frame, if anything.
    const std::optional<std::string>& action() const { return action_; }
    // The verdict and what the race paid, from the first frame looked at (race_seconds from the signal).
    const LevelResult& result() const { return result_; }

private:
    void start_race_when_signalled();
    void race_frame();
    void read_end(const Game_Manager& hub, bool won);

    driver::PlayerDriver driver_;
    std::unique_ptr<RaceOrder> order_;
    PopupPlayer popups_;
    LevelResult result_;
    std::optional<std::string> action_;
    bool looked_ = false;
    bool racing_ = false;
    bool race_over_ = false;
    bool end_dialog_seen_ = false;
    bool done_ = false;
    int coins_before_ = 0;
    double race_start_ = 0;
};

} // namespace app
