#pragma once

#include "engine/core/Result.h"
#include "engine/device/Touch.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// One line of a play script: what to wait for, then what to do.
struct Step {
    enum class Kind { Tap, Press, Wait, UntilScene, UntilEvent, Drive, Viewer, Key, Relaunch, Clock };
    enum class Driver { Bot, Idle };
    enum class ViewerChoice { Watch, Close, Click };
    // A tap's argument: none (any binding), a number, a flag or a text.
    using Arg = std::variant<std::monostate, double, bool, std::string>;

    Kind kind = Kind::Wait;
    int line = 0;       // in the script file, from 1
    std::string name;   // the tap's operation, the pressed button's path, the scene or the event awaited
    Arg arg;            // tap only
    double seconds = 0; // wait only: game seconds
    // Seconds the step may wait for its condition, counted on the unscaled clock (the game's clock while it
    // runs at normal speed) so that a paused game cannot hold a step for ever.
    double within = 0;
    Driver driver = Driver::Bot;
    ViewerChoice viewer = ViewerChoice::Watch;
    engine::KeyCode key = engine::KeyCode::K;
    std::int64_t clock_seconds = 0; // clock only: how far the device's local clock moves

    // What the step waits for, for the line that reports it timed out: "a button running Purchase_Vehicle".
    std::string awaited() const;
};

// The furthest one clock step moves the device's clock, either way: far enough for any calendar, near
// enough that the clock's sums cannot overflow.
inline constexpr std::int64_t kMaxClockMove = 100LL * 366 * 86'400;

// The longest a script or a career may run when --seconds does not say: a day of game time.
inline constexpr double kMaxRunSeconds = 86'400;

// What a step may wait when it names no "within": a drive waits for the level's verdict.
inline constexpr double kDefaultWithin = 30;
inline constexpr double kDefaultDriveWithin = 300;

// A step built in code, as the players that script the game from C++ build theirs: its kind, what it names
// (operation, button path, scene or event) and how long it may wait.
Step make_step(Step::Kind kind, std::string name, double within);

// The largest script file read; each of its lines is held to the JSON reader's bounds besides.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

// A script is JSON Lines: one object per line naming one step, blank lines skipped. Refused whole, with the
// line and field of the first fault, when a line is not JSON, names no known step or two, has a member of
// the wrong type or range (a wait or "within" above `max_seconds`, the run's bound, included), or awaits a
// scene the build list lacks. `file` names the text in messages. A script file is a regular file of at most
// kMaxScriptBytes.
engine::Result<std::vector<Step>> parse_script(std::string_view text, std::string_view file,
                                               double max_seconds = kMaxRunSeconds);
engine::Result<std::vector<Step>> load_script(const std::filesystem::path& path,
                                              double max_seconds = kMaxRunSeconds);

} // namespace app
