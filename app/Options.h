#pragma once

#include "app/CareerPlayer.h"
#include "app/LevelSweep.h"
#include "app/Runner.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace app {

// Everything the command line asks for.
struct CommandLine {
    RunOptions run;
    bool window = false;
    std::string render_dir;
    double every = 1.0;
    std::string gallery_dir;
    std::string script;                  // play this script of taps, waits and drives
    std::string jsonl;                   // with a script: every observation, as JSON Lines
    double monkey_seconds = 0;           // > 0: the monkey plays for this long (wall seconds)
    std::optional<CareerOptions> career; // --play career, or the careers of the revenue report
    std::optional<SweepOptions> sweep;   // --sweep LEVELS
    int revenue_seeds = 0;               // > 0: the revenue report over this many seeds
};

// Exit code of a command line that is refused before the game starts.
inline constexpr int kUsageError = 2;

// Reads the command line strictly: every number finite and in its range, every scene in the build list, the
// data folder usable. `--help` prints to `out` and gives 0; a refusal prints one short line to `err` and
// gives kUsageError.
std::variant<CommandLine, int> parse_command_line(int argc, const char* const* argv, std::ostream& out,
                                                  std::ostream& err);

// Why the data folder cannot hold the game's files (not a folder, cannot be made, cannot be written);
// empty when it can. Makes the folder when it is missing.
std::optional<std::string> unusable_data_folder(const std::filesystem::path& folder);

} // namespace app
