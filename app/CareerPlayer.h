#pragma once

#include "app/PopupPlayer.h"
#include "app/Runner.h"

#include <filesystem>
#include <ostream>

namespace app {

// What --play career asks for.
struct CareerOptions {
    int levels = 0; // races at most (0: the whole career and every classic map)
    Viewer viewer = Viewer::None;
    std::filesystem::path jsonl; // every observation as JSON Lines, when not empty
};

// Plays the career from whatever the data folder holds, only by taps and the driving controls: through the
// menus to the next open level of the mountains, then of the snow, then each classic map, buying in the
// store what the coins allow, racing with the player driver and answering the level-end offers. Prints one
// row per race and a summary of coins and ads. 0 when every race reached a verdict, 1 otherwise, 2 when the
// JSON Lines file cannot be written.
int run_career(const RunOptions& options, const CareerOptions& career, std::ostream& out);

} // namespace app
