#pragma once

#include "app/Runner.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// What the monkey did and what broke.
struct MonkeyFigures {
    long steps = 0; // frames played
    long taps = 0, touches = 0, keys = 0, viewer_choices = 0, reachability_changes = 0;
    long relaunches = 0, kills = 0;
    long videos_watched = 0, rewards_paid = 0; // rewarded videos watched to the end, rewards relayed
    std::map<std::string, long> ad_worlds;     // launches per ad world, killed ones aside
    std::vector<std::string> faults;           // one line each: which invariant, when
    bool stopped = false;                      // a broken reward contract ends the run
};

// For `wall_seconds`, plays launch after launch on the options' data folder at random (seeded by
// options.process.seed): taps on usable buttons, touches, keys, viewer choices, reachability changes,
// relaunches, and SIGKILL of a child process playing the game followed by a relaunch. After every frame it
// checks the coin balance (never negative, changed only by a grant, a purchase or the save file), that
// owned cars and opened levels never disappear, across relaunches and kills too, and the reward contract of
// the ad layer (RewardContract), whose first break ends the run. Each launch plays in the options' ad world,
// or, without one, in one drawn at random: a built-in world or a mix of their rates.
MonkeyFigures play_monkey(const RunOptions& options, double wall_seconds);

// play_monkey with its figures printed; 0 when no fault was found.
int run_monkey(const RunOptions& options, double wall_seconds, std::ostream& out);

} // namespace app
