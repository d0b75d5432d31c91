#pragma once

#include "app/LevelRun.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct RunOptions;

// A verdict must not hang on the frame the player taps the objective's start nor on the frame rate: the
// same level played at many starts and frame times.
struct SweepOptions {
    std::string levels; // "first", "all", "career:N" or "classic:N"
    std::vector<double> frame_times{1.0 / 60, 1.0 / 50, 1.0 / 30};
    std::vector<double> start_delays = sweep_starts(); // seconds after the start can first be tapped
    int jobs = 1;                                      // launches played at once, each in its own process

    // 0, 0.05, ... 1 s: 21 starts.
    static std::vector<double> sweep_starts();
};

// One level at one frame time over every start.
struct SweepRow {
    Level level;
    double frame_time = 0;
    int runs = 0, wins = 0;
    int lowest = 0, highest = 0; // drift totals at the verdict
    int target = 0;
};

// The levels a player meets first: career levels 0-4 in both environments and classic maps 0-1.
std::vector<Level> first_levels();

// "first", or what parse_levels takes; empty when the text names no level.
std::optional<std::vector<Level>> parse_sweep_levels(std::string_view text, int environment);

// Every level of `levels` at every frame time and start, on fresh data folders below the options' one; a
// launch that reaches no verdict counts as a loss with no drift.
std::vector<SweepRow> sweep_levels(const RunOptions& options, const std::vector<Level>& levels,
                                   const SweepOptions& sweep);

// One line a row: level, environment, frame time, wins over runs, lowest and highest drift, the target.
void print_sweep(const std::vector<SweepRow>& rows, std::ostream& out);

// The runner's sweep: the table, then 0 when every run was won, 1 otherwise, 2 when the levels are refused.
int run_sweep(const RunOptions& options, const SweepOptions& sweep, std::ostream& out);

} // namespace app
