/*
 * Plays one level, or every level in turn, each in a launch of its own, and prints how it ended.
 * run_levels checks the options and settles the data folder, then hands each level to play_level.
 * That steps a Process and lets LevelPlayer act once after each frame: Bot gets through to the
 * main menu, the level and car are chosen, the start button is tapped, and LevelDriver races to
 * the verdict. The engine's statics and clock are read along the way, so player and result must be
 * used while the Process lives. The LevelResult then feeds result_line, the table and the exit
 * code.
 */
#include "app/LevelRun.h"

#include "app/Bot.h"
#include "app/LevelDriver.h"
#include "app/Observations.h"
#include "app/Runner.h"
#include "app/ScratchFolder.h"
#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/ObjectPaths.h"
#include "content/scenes/Track.h"
#include "engine/core/Engine.h"
#include "engine/io/FolderLock.h"
#include "engine/ui/UIFinder.h"
#include "game/menu/LevelChoice.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "game/store/CarChoice.h"
#include "mediation/common/SceneNames.h"
#include "platform/ads/AdPlatform.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <system_error>

namespace app {

namespace paths = content::paths;

namespace {

// Game time a launch may take to reach the gameplay scene (privacy gate and two loading bars).
constexpr double kReachLevelSeconds = 120;
// A delay of whole frames is met on its frame despite the sum of frame times rounding below it.
constexpr double kDelayTolerance = 1e-6;

// The player of one level: writes the menus' choices, starts the level, drives it and reads the end.
class LevelPlayer {
public:
    // The whole player is built before the first frame, but driver_ is left alone until the start
    // button has been tapped.
    LevelPlayer(const Level& level, const RunOptions& options, const content::Track& track)
        : level_(level), choices_(*options.level), bot_(options.player),
          driver_(level, track, choices_.driver, choices_.viewer, options.process.seed) {
        result_.level = level;
    }

    // What the player did this frame, when it is worth a line.
    std::optional<std::string> play_frame() {
        std::optional<std::string> action;
        switch (stage_) {
        case Stage::Launch:
            action = bot_.play_frame();
            // The menu is trusted only after a frame has run. Once choose_level leaves this stage
            // the bot gets no more turns, so it cannot tap in the race.
            if (engine::Time::frameCount() > 0 && active_scene() == scenes::MainMenu) {
                choose_level();
            }
            break;
        case Stage::Loading:
            // The names run crosswise here: career levels are played in the scene called
            // Classic_Mode, classic maps in New_Mode.
            if (active_scene() == (level_.career ? scenes::Classic_Mode : scenes::New_Mode)) {
                scene_start_ = engine::Time::time();
                stage_ = Stage::Objective;
            }
            break;
        case Stage::Objective:
            // The order of the tests matters. start_due starts its clock when first called, so it
            // must come after CanBeUsed, and Click must come last because it acts. A click that
            // returns false leaves the stage as it is, and the next frame tries again.
            if (engine::Button* start = engine::UIFinder::FindButton(start_button());
                start != nullptr && start->CanBeUsed() && start_due() && start->Click()) {
                stage_ = Stage::Drive;
            }
            break;
        case Stage::Drive:
            // The driver notes the coins held at its first frame(), which is the frame after the
            // tap, so result.coins counts from there and not from the launch.
            if (driver_.frame()) {
                stage_ = Stage::Done;
            }
            break;
        case Stage::Done:
            break;
        }
        return action;
    }

    bool done() const { return stage_ == Stage::Done; }

    // There are two limits: up to the gameplay scene the clock runs from the launch, after that
    // from scene_start_. With level_seconds at 300 and a scene reached at 40 s, the level is given
    // up once game time passes 340 s.
    bool out_of_time(double level_seconds) const {
        const double now = engine::Time::time();
        return stage_ < Stage::Objective ? now > kReachLevelSeconds : now - scene_start_ > level_seconds;
    }

    // Before Drive the driver has seen nothing, so result_ supplies just the level. game_seconds
    // counts from the launch and scene_seconds from the gameplay scene, which is the figure
    // result_line gives when there is no verdict.
    LevelResult result() {
        LevelResult result = stage_ >= Stage::Drive ? driver_.result() : result_;
        result.game_seconds = engine::Time::time();
        if (stage_ >= Stage::Objective) {
            result.scene_seconds = engine::Time::time() - scene_start_;
        }
        return result;
    }

private:
    // Kept in playing order, as out_of_time and result compare stages with < and >=. A new stage
    // has to go in at its place in time.
    enum class Stage { Launch, Loading, Objective, Drive, Done };

    static std::string active_scene() { return std::string(engine::SceneManager::GetActiveScene().name()); }

    // Once the start button can be tapped: the option's delay after the first frame it could.
    bool start_due() {
        // Set once and kept, even if the button becomes unusable again in between. With a delay of
        // 0 the tap falls on the same frame.
        if (!start_seen_) {
            start_seen_ = engine::Time::time();
        }
        return engine::Time::time() - *start_seen_ >= choices_.start_delay - kDelayTolerance;
    }

    std::string start_button() const {
        return level_.career ? paths::career_start(level_.index) : std::string(paths::classic_start);
    }

    // The level through the menus' own choice, the car as the store takes it, then the store's loading bar.
    void choose_level() {
        // Level and car are both settled before the loading bar is shown, since the scene that
        // loads next has to find them. A refused car ends the player here, with no race driven.
        level_choice::choose({level_.career, level_.environment, level_.index});
        const CarChoice car{choices_.car, choices_.drift_level};
        if (!(choices_.try_car ? try_car(car) : select_car(car))) {
            engine::Debug::LogError("the store refused car " + std::to_string(car.car));
            stage_ = Stage::Done;
            return;
        }
        if (engine::GameObject* bar = engine::UIFinder::FindObject(paths::loading_bar)) {
            bar->SetActive(true);
        }
        stage_ = Stage::Loading;
    }

    Level level_;
    // A reference into the RunOptions given to the constructor, which must outlive the player. It
    // stands before driver_ because members are initialised in this order and driver_ is built
    // from it.
    const LevelOptions& choices_;
    Bot bot_;
    LevelDriver driver_;
    Stage stage_ = Stage::Launch;
    LevelResult result_;
    double scene_start_ = 0;
    std::optional<double> start_seen_;
};

std::string environment_name(int environment) {
    return environment == 2 ? "snow" : "mountains";
}

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// The header and the rows repeat the same column widths, so a change to one needs the same change
// in the other. snprintf cuts a row that would overrun the buffer.
void print_table(const std::vector<LevelResult>& results, std::ostream& out) {
    char row[160];
    std::snprintf(row, sizeof row, "%-11s %-9s %-8s %11s %6s %4s %8s %8s\n", "level", "env", "verdict",
                  "drift", "flags", "pos", "race s", "wall ms");
    out << row;
    for (const LevelResult& r : results) {
        const std::string drift = std::to_string(r.drift) + "/" + std::to_string(r.drift_target);
        const std::string flags = std::to_string(r.flags) + "/" + std::to_string(r.flags_required);
        std::snprintf(row, sizeof row, "%-11s %-9s %-8s %11s %6s %4d %8.1f %8.0f\n", r.level.name().c_str(),
                      r.level.career ? environment_name(r.level.environment).c_str() : "-",
                      !r.verdict   ? "none"
                      : r.complete ? "complete"
                                   : "failed",
                      drift.c_str(), flags.c_str(), r.position, r.race_seconds, r.wall_seconds * 1000);
        out << row;
    }
}

} // namespace

std::string Level::name() const {
    return (career ? "career:" : "classic:") + std::to_string(index);
}

std::optional<std::vector<Level>> parse_levels(std::string_view text, int environment) {
    if (text == "all") {
        std::vector<Level> levels;
        // The career is listed twice, once for each environment, while the classic maps come once
        // with the caller's environment.
        for (int env : {1, 2}) {
            for (int i = 0; i < Game_Manager::career_levels; ++i) {
                levels.push_back({true, i, env});
            }
        }
        for (int i = 0; i < Game_Manager::classic_maps; ++i) {
            levels.push_back({false, i, environment});
        }
        return levels;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view mode = text.substr(0, colon);
    const std::string number(text.substr(colon + 1));
    const bool career = mode == "career";
    if (!career && mode != "classic") {
        return std::nullopt;
    }
    int index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The whole text after the colon must be a number: "career:3x" stops at the x and is refused,
    // as are "career:" and a value too big for int. "career:-1" does parse, and the range test
    // below turns it away.
    if (number.empty() || error != std::errc{} || end != number.data() + number.size()) {
        return std::nullopt;
    }
    const int count = career ? Game_Manager::career_levels : Game_Manager::classic_maps;
    if (index < 0 || index >= count) {
        return std::nullopt;
    }
    return std::vector<Level>{{career, index, environment}};
}

LevelResult play_level(const RunOptions& options, const Level& level, const content::Track& track,
                       Observations* observations) {
    // Taken before the Process is made, so wall_seconds includes the launch as well as the race.
    const auto wall_start = std::chrono::steady_clock::now();
    engine::ProcessOptions process_options = options.process;
    process_options.scenes = content::build_list();
    engine::Process process(process_options);
    // The ad world goes in first, because apply_viewer works on the world that is current when it
    // is called.
    platform::AdPlatform::current().set_world(options.ad_world.value_or(platform::AdWorld{}));
    std::shared_ptr<void> attached = options.attach ? options.attach(process) : nullptr;
    apply_viewer(options.level->viewer, platform::AdPlatform::current().world());
    LevelPlayer player(level, options, track);
    if (observations != nullptr) {
        observations->launched(process);
    }
    // Each turn steps the game, lets the player act on the new frame, then lets the observations
    // look, so they see what the player's action led to. The frame that brings the verdict is
    // still observed, and a stop request takes effect after a full turn.
    while (!player.done() && !player.out_of_time(options.level->max_seconds) &&
           !process.device().quit_requested) {
        process.step();
        const auto action = player.play_frame();
        if (observations != nullptr) {
            if (action) {
                observations->player(*action);
            }
            observations->look();
        }
        if (options.stop && options.stop()) {
            break;
        }
    }
    LevelResult result = player.result();
    result.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    if (observations != nullptr) {
        observations->result(result_line(result));
        observations->end();
        observations->closing();
    }
    // Let go by hand once the observations have closed, while the process it was attached to is
    // still alive.
    attached.reset();
    return result;
}

// A finished race reads like "level career:3 complete: drift 1200/1000, flags 0/0, position 1,
// coins +500, 62.4 s game time". A loss of coins brings its own minus sign, so just zero and gains
// get the plus. There is no line end; the caller adds it.
std::string result_line(const LevelResult& r) {
    std::string line = "level " + r.level.name() + " ";
    if (!r.verdict) {
        return line + "reached no verdict within " + fixed(r.scene_seconds, 1) + " s of game time";
    }
    line += r.complete ? "complete" : "failed";
    line += ": drift " + std::to_string(r.drift) + "/" + std::to_string(r.drift_target);
    line += ", flags " + std::to_string(r.flags) + "/" + std::to_string(r.flags_required);
    line += ", position " + std::to_string(r.position);
    line += ", coins " + std::string(r.coins >= 0 ? "+" : "") + std::to_string(r.coins);
    line += ", " + fixed(r.race_seconds, 1) + " s game time";
    return r.popups.empty() ? line : line + ", " + r.popups;
}

namespace {

// Each regular file of `from` copied into `to`.
bool copy_files(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Subfolders are passed over, and the first copy that fails ends the work. A folder that
    // cannot be opened gives an empty loop and leaves its error for the last line to report.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        if (entry.is_regular_file(error) &&
            !std::filesystem::copy_file(entry.path(), to / entry.path().filename(), error)) {
            return false;
        }
    }
    return !error;
}

// Why the save in the options' data folder cannot race the chosen car and drift level; none when it can.
// The save store reads a copy of the folder, so the folder stays as it was whatever the answer.
std::optional<std::string> car_refusal(const RunOptions& options) {
    auto copy = ScratchFolder::make("velmora-level-check");
    if (!copy || !copy_files(options.process.data_dir, copy->path())) {
        return "the data folder could not be read";
    }
    engine::ProcessOptions probe = options.process;
    probe.data_dir = copy->path();
    probe.scenes = content::build_list();
    probe.log_echo = nullptr;
    probe.audio_out.clear(); // the race's sound is the race's alone
    // Declared after copy, so it is destroyed first and never outlives the folder it reads.
    // not_owned below is answered while this process is still up.
    engine::Process process(probe);
    constexpr int kFramesToLoad = 10;
    if (!process.run_until([] { return static_cast<bool>(Data_Utility::statics.instance); }, kFramesToLoad)) {
        return "the save store did not start";
    }
    return not_owned({options.level->car, options.level->drift_level});
}

} // namespace

// Returns 2 when something is refused or missing, 1 when a level ended without a verdict, and 0
// otherwise. A lost race is a verdict, so it still gives 0.
int run_levels(const RunOptions& options, std::ostream& out) {
    std::ostream& err = std::cerr; // refusals, as every refusal of the command line
    const LevelOptions& choices = *options.level;
    const auto levels = parse_levels(choices.level, choices.environment);
    if (!levels) {
        err << "velmora: --level " << choices.level << ": expected career:0-"
            << Game_Manager::career_levels - 1 << ", classic:0-" << Game_Manager::classic_maps - 1
            << " or all\n";
        return 2;
    }
    const auto& data = content::ContentData::embedded();
    // The car is an index into the list: with three cars, 0 to 2 pass.
    if (!data || choices.car < 0 || choices.car >= static_cast<int>(data->cars.size())) {
        err << "velmora: --car " << choices.car << ": no such car in cars.json\n";
        return 2;
    }
    RunOptions run = options;
    const bool on_scratch = run.process.data_dir.empty();
    // Kept to the end of the function because all the levels share one data folder: each is a new
    // launch, but on the save the level before it left.
    const std::optional<ScratchFolder> scratch =
        on_scratch ? ScratchFolder::make("velmora-level") : std::nullopt;
    if (on_scratch) {
        if (!scratch) {
            err << "velmora: --level: no scratch data folder could be made\n";
            return 2;
        }
        run.process.data_dir = scratch->path();
    } else if (const auto why = car_refusal(run)) {
        err << "velmora: --car " << choices.car << " --drift-level " << choices.drift_level << ": " << *why
            << " in " << run.process.data_dir.string() << "; nothing is granted\n";
        return 2;
    }
    // the scratch folder is this run's alone; a given one is held, as every launch holds it
    const auto lock =
        on_scratch ? std::nullopt : std::optional(engine::FolderLock::take(run.process.data_dir));
    if (lock && !*lock) {
        err << "velmora: " << lock->error()->what << "\n";
        return 2;
    }
    // On a scratch folder the car is taken through try_car; on a given folder it goes through
    // select_car, after car_refusal has found it owned.
    run.level->try_car = on_scratch;
    std::ofstream jsonl;
    if (!choices.jsonl.empty()) {
        jsonl.open(choices.jsonl);
        if (!jsonl) {
            err << "velmora: --jsonl " << choices.jsonl.string() << ": cannot be written\n";
            return 2;
        }
    }
    const bool one = levels->size() == 1;
    // A stream without a buffer drops what is written to it. The jsonl file is separate and still
    // gets the observations of each level.
    std::ostream quiet(nullptr); // a run of many levels prints its result lines and table only
    Observations observations(one ? out : quiet, choices.jsonl.empty() ? nullptr : &jsonl, run.verbose);
    std::vector<LevelResult> results;
    for (const Level& level : *levels) {
        const std::string name = content::track_name(level.career, level.index);
        const content::Track* track = data->track(name);
        if (track == nullptr) {
            out << "velmora: tracks/" << name << ".json: missing\n";
            return 2;
        }
        results.push_back(play_level(run, level, *track, &observations));
        if (!one) {
            out << result_line(results.back());
            if (level.career) {
                out << " (" << environment_name(level.environment) << ")";
            }
            out << "\n";
        }
    }
    if (!one) {
        print_table(results, out);
    }
    const bool all_decided =
        std::all_of(results.begin(), results.end(), [](const LevelResult& r) { return r.verdict; });
    return all_decided ? 0 : 1;
}

} // namespace app
