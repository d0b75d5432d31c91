#pragma once

#include "app/PopupPlayer.h"
#include "app/driver/PlayerDriver.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace content {
struct Track;
}

namespace app {

struct RunOptions;
class Observations;

// Game time a level may take in its gameplay scene: a race ends on its verdict well before it.
inline constexpr double kLevelSeconds = 900;

// A --level run: which level, and the player's choices in the menus and the store.
struct LevelOptions {
    std::string level;   // "career:N", "classic:N" or "all"
    int environment = 1; // career environment: 1 mountains, 2 snow
    int car = 0;
    int drift_level = 0;
    driver::PlayerDriver::Style driver = driver::PlayerDriver::Style::Bot;
    Viewer viewer = Viewer::None;       // what the player does with the offered videos
    double max_seconds = kLevelSeconds; // game time in the gameplay scene at most
    std::filesystem::path jsonl{};      // every observation, as JSON Lines
    double start_delay = 0;             // game seconds the objective's start is tapped after it can first be
    // The car and drift level are tried, as the store's try by video, instead of taken from those the save
    // owns: run_levels sets it for its scratch folder only.
    bool try_car = false;
};

// One level to play: a career level in an environment, or a classic map.
struct Level {
    bool career = true;
    int index = 0;
    int environment = 1;

    std::string name() const; // "career:3", "classic:1"
};

// "career:N" or "classic:N" (in the given environment); "all": every career level in both environments,
// then every classic map. Empty when the text names no level.
std::optional<std::vector<Level>> parse_levels(std::string_view text, int environment);

// What one level run saw at its end.
struct LevelResult {
    Level level;
    bool verdict = false; // the complete or the failed dialog came up in time
    bool complete = false;
    int drift = 0, drift_target = 0;
    int flags = 0, flags_required = 0;
    int position = 1;
    int coins = 0;            // coins the race added to the balance
    double race_seconds = 0;  // game time from the start signal to the verdict
    double wall_seconds = 0;  // the whole launch
    double scene_seconds = 0; // game time in the gameplay scene
    double game_seconds = 0;  // game time of the whole launch
    std::string popups;       // what the reward videos paid: "double +2140 multiplier x5 +10700"
};

// The player's hands set for `track`: its racing line from the player's start, its road, flags and the
// places where the race is judged (the finish and the lap's last checkpoint).
void set_up_driver(driver::PlayerDriver& driver, const content::Track& track);

// One launch on the options' data folder that goes to the level on `track` and plays it; `observations`,
// when given, sees the launch as it happens.
LevelResult play_level(const RunOptions& options, const Level& level, const content::Track& track,
                       Observations* observations);

// "level career:3 complete: drift 2140/1200, flags 1/1, position 1, coins +2140, 74.3 s game time"
std::string result_line(const LevelResult& result);

// Plays the levels of options.level in turn; one result line each, a table for more than one. Without a data
// folder the run has a scratch folder of its own, where the car and drift level are tried; with one, they
// must be owned there, and a car that is not is refused before the launch, with the folder left as it was.
// 0 when every level reached a verdict, 1 otherwise, 2 when the level text or a choice is refused.
int run_levels(const RunOptions& options, std::ostream& out);

} // namespace app
