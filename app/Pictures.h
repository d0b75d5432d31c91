#pragma once

#include "app/Runner.h"

#include <filesystem>
#include <ostream>

namespace app {

// `--render DIR --every SECONDS`: a headless run that writes a numbered PNG each SECONDS of game time.
void render_frames(RunOptions& options, std::filesystem::path dir, double every);

// `--gallery DIR`: the player's short tour of a first launch, on a data folder of its own, one PNG per
// screen; the screens it did not reach are listed. Returns the process exit code: 0 once every screen is
// written.
int run_gallery(RunOptions options, const std::filesystem::path& dir, std::ostream& out);

// `--window`: the game in a desktop window, played by a person in real time. Returns the exit code.
int play_in_window(RunOptions options, std::ostream& out);

} // namespace app
