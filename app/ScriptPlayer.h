#pragma once

#include "app/Runner.h"
#include "app/Script.h"
#include "game/save/Data_Utility.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace app {

class ScriptPlayer;

// One launch of the game played a step at a time, for a player who picks the next step from what the
// screen shows; the steps act as a script's do. The run ends with the session.
class ScriptSession {
public:
    ScriptSession(const RunOptions& options, std::ostream& out, std::ostream* jsonl);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // 0 when the step ran, 1 when its condition was not met in time, 2 when a drive finds no level.
    int play(const Step& step);
    // Frames until `done` holds: 0, or 1 with a line naming `what` when `within` seconds pass first (counted
    // as a step counts them) or the app quits.
    int until(std::string_view what, double within, const std::function<bool()>& done);
    // A drive step that calls `beside` after each frame of the race, for a player who also looks around;
    // while `looking` holds, the player leaves the race's offers on screen.
    int drive(const Step& step, const std::function<void()>& beside,
              const std::function<bool()>& looking = {});
    // Whether a tap or press step would find its button usable now.
    bool can_act(const Step& step) const;
    // What the drives from now on do with a race's reward offers.
    void set_offers(Viewer viewer);
    // The coin changes since the last call, each with its source; the save read back at a launch is none.
    std::vector<Data_Utility::CashChange> take_cash_changes();
    // The verdict of the last drive that reached one.
    const std::optional<LevelResult>& last_drive() const;

private:
    std::unique_ptr<ScriptPlayer> player_;
};

// Opens the JSON Lines file of a run's observations, emptied; an empty path opens nothing. False, with a line
// to `err`, when it cannot be written.
bool open_journal(const std::filesystem::path& path, std::ofstream& journal, std::ostream& err);

// Plays a script on launches of the game: the player answers the privacy notice as the plain run does, and
// otherwise acts only through the script's taps, keys, driving and viewer choices. Returns 0 when every step
// ran, 1 when a step's condition was not met within its time (a line names the step and what it waited for)
// or the app quit before the script's end, 2 when a drive finds no level to drive.
int run_script(const RunOptions& options, const std::vector<Step>& steps, std::ostream& out,
               std::ostream* jsonl);

// The runner's --script: reads the script and refuses a bad one before launch (2, with its line and field, to
// `err`); plays it, writing the observations to `jsonl` when it is not empty. The run stops where --seconds
// or
// --frames bound it, as a step not met in time.
int run_script_file(const RunOptions& options, const std::filesystem::path& script,
                    const std::filesystem::path& jsonl, std::ostream& out, std::ostream& err);

} // namespace app
