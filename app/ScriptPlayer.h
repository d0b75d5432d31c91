#pragma once

#include "app/Runner.h"
#include "app/Script.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace app {

// Plays a script on launches of the game: the player answers the privacy notice as the plain run does, and
// otherwise acts only through the script's taps, keys, driving and viewer choices. Returns 0 when every step
// ran, 1 when a step's condition was not met within its time (a line names the step and what it waited for)
// or the app quit before the script's end, 2 when a drive finds no level to drive.
int run_script(const RunOptions& options, const std::vector<Step>& steps, std::ostream& out,
               std::ostream* jsonl);

// The runner's --script: reads the script and refuses a bad one before launch (2, with its line and field);
// plays it, writing the observations to `jsonl` when it is not empty.
int run_script_file(const RunOptions& options, const std::filesystem::path& script,
                    const std::filesystem::path& jsonl, std::ostream& out);

} // namespace app
