#pragma once

#include "app/Bot.h"
#include "app/LevelRun.h"
#include "app/Script.h"
#include "engine/core/Process.h"
#include "platform/ads/AdWorld.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace app {

struct RunOptions {
    engine::ProcessOptions process;
    // What the simulated networks do in every launch; none: the clean world (the monkey draws its own).
    std::optional<platform::AdWorld> ad_world;
    Bot::Choices player;
    std::string until_scene = "MainMenu"; // stop once this scene is active ("" runs for the time given)
    double max_seconds = 120.0;           // game seconds at most
    int max_frames = 0;                   // frames at most (0: no limit), in every mode
    // Game seconds a script or a career takes at most over all its launches: --seconds when given; a wait or
    // "within" above it is refused.
    double script_seconds = kMaxRunSeconds;
    bool verbose = false;              // also the game's log and every ad request, load and event
    std::optional<LevelOptions> level; // go straight to a level and play it
    bool bot_plays = true;             // false: a person plays through a window
    // Called once the process exists; what it returns (a renderer, a window) lives until just before the
    // process ends.
    std::function<std::shared_ptr<void>(engine::Process&)> attach;
    // Called before each frame; false ends the run (the window was closed).
    std::function<bool()> before_frame;
    // Checked after each frame; true ends the run (the gallery's tour is over).
    std::function<bool()> stop;
    // Called once a career (--play) is over, while its launch still runs.
    std::function<void()> at_end;
};

// One headless launch of the game: builds the scenes, plays them with the bot and prints what happens:
// scene changes, the player's actions, ads shown, coin changes and, when verbose, the log and every ad step.
// Returns the process exit code: 0 when `until_scene` was reached (or no scene was asked for).
int run(RunOptions options, std::ostream& out);

// The per-user data folder: $XDG_DATA_HOME/velmora, else ~/.local/share/velmora, else ./velmora-data.
std::filesystem::path default_data_dir();

} // namespace app
