/*
 * Plays the levels named in the options and prints what came of them. run_levels() checks the
 * level text, the car and the track, then hands each level to play_level(), which starts a new
 * engine process and steps it frame by frame. After each step LevelPlayer looks at the engine's
 * state and moves through its stages, from the launch through the menu's choices, loading,
 * objective and countdown to the race. The loop ends on a verdict, on a time limit or on a quit
 * request, and result() returns what has been gathered by then.
 */
#include "app/LevelRun.h"

#include "app/Bot.h"
#include "app/Reporter.h"
#include "app/Runner.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/Track.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIFinder.h"
#include "game/boot/SceneNames.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/MobileButtons.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace app {

namespace {

using driver::Vec;
using engine::Prefs;
using GameStatus = Game_Manager::GameStatus;

// Game time a launch may take to reach the gameplay scene (privacy gate and two loading bars).
constexpr double kReachLevelSeconds = 120;

// Height is dropped, so hills and jumps add nothing to the distances used for the order.
Vec plane(engine::Vector3 v) {
    return {v.x, v.z};
}

// How far each car has come round the lap since the start signal, so that the order of the cars can be told
// when the race ends. The line starts at the player's start.
class RaceOrder {
public:
    // along_[i] is the distance from the start to point i. The extra last entry closes the lap and
    // lets arc_of() read along_[i + 1] for the last segment.
    explicit RaceOrder(std::vector<Vec> line) : line_(std::move(line)) {
        along_.push_back(0);
        for (std::size_t i = 0; i < line_.size(); ++i) {
            along_.push_back(along_.back() + Vec::Distance(line_[i], line_[(i + 1) % line_.size()]));
        }
    }

    // The player first, then the opponents; a car behind the start counts as behind it.
    void add(const engine::GameObject& car) {
        float arc = arc_of(plane(car.transform().position()));
        // Past half a lap a car is taken to stand behind the line: on a lap of 800, arc 780
        // becomes progress -20, while arc 30 stays 30.
        cars_.push_back({car, arc, arc > lap() / 2 ? arc - lap() : arc});
    }

    void update() {
        for (Car& car : cars_) {
            // A car whose object is gone keeps its last progress and still counts in
            // player_position().
            if (!car.object) {
                continue;
            }
            const float arc = arc_of(plane(car.object->transform().position()));
            float moved = arc - car.last_arc;
            if (moved > lap() / 2) {
                moved -= lap();
            } else if (moved < -lap() / 2) {
                moved += lap();
            }
            car.progress += moved;
            car.last_arc = arc;
        }
    }

    int player_position() const {
        int position = 1;
        for (std::size_t i = 1; i < cars_.size(); ++i) {
            // Entry 0 is the player. The comparison is strict, so a tie goes to the player:
            // progress 500 against 510, 500 and 480 gives position 2.
            position += cars_[i].progress > cars_[0].progress ? 1 : 0;
        }
        return position;
    }

private:
    struct Car {
        engine::Ref<const engine::GameObject> object;
        float last_arc;
        float progress;
    };

    float lap() const { return along_.back(); }

    // Distance along the line to the point on it nearest p.
    float arc_of(Vec p) const {
        float best = engine::Mathf::Infinity;
        float arc = 0;
        for (std::size_t i = 0; i < line_.size(); ++i) {
            const Vec a = line_[i];
            const Vec ab = line_[(i + 1) % line_.size()] - a;
            const float length2 = std::max(Vec::Dot(ab, ab), 1e-6f);
            // The share of the segment at which p lies, held between 0 and 1 so that the nearest
            // point stays on the segment. With a segment 10 long and p 4 along it, 40 / 100 gives
            // 0.4.
            const float t = engine::Mathf::Clamp01(Vec::Dot(p - a, ab) / length2);
            const float d = (p - (a + ab * t)).sqrMagnitude();
            // Squared distances are enough to compare. On a tie the earlier segment wins, so a
            // point at a joint keeps the arc found first.
            if (d < best) {
                best = d;
                arc = along_[i] + t * (along_[i + 1] - along_[i]);
            }
        }
        return arc;
    }

    std::vector<Vec> line_;
    std::vector<float> along_;
    std::vector<Car> cars_;
};

// The racing line, from the player's start round the lap.
std::vector<Vec> racing_line(const content::Track& track) {
    std::vector<Vec> line;
    const std::size_t n = track.centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starts at player_start and wraps, so point 0 of the result is the player's start and arc
        // 0 in RaceOrder.
        line.push_back(track.centre[(static_cast<std::size_t>(track.player_start) + i) % n]);
    }
    return line;
}

// The player of one level: writes the menus' choices, starts the level, drives it and reads the end.
class LevelPlayer {
public:
    // options.level must hold a value, and options must outlive the player, because choices_
    // refers into it. The members are built in the order of their declaration, so choices_ is
    // ready when driver_ reads it.
    LevelPlayer(const Level& level, const RunOptions& options, const content::Track& track)
        : level_(level), choices_(*options.level), driver_(choices_.driver, options.process.seed),
          bot_(options.player), order_(racing_line(track)) {
        set_up_driver(driver_, track);
        result_.level = level;
    }

    // Takes one look per engine frame and handles one stage in it; a stage entered now is first
    // handled on the next frame.
    void play_frame() {
        switch (stage_) {
        case Stage::Launch:
            bot_.play_frame();
            // The bot plays its frame before this test and is not called again once the menu's
            // choices are written.
            if (engine::Time::frameCount() > 0 && active_scene() == scenes::MainMenu) {
                choose_level();
            }
            break;
        case Stage::Loading:
            if (active_scene() == (level_.career ? scenes::Classic_Mode : scenes::New_Mode)) {
                // From here the level's own time limit runs, and scene_seconds is counted from
                // this moment.
                scene_start_ = engine::Time::time();
                stage_ = Stage::Objective;
            }
            break;
        case Stage::Objective:
            // A button that is missing, or a Click() that returns false, leaves the stage as it
            // is, so the next frame tries again.
            if (engine::Button* start = engine::UIFinder::FindButton(start_button());
                start != nullptr && start->Click()) {
                stage_ = Stage::Countdown;
            }
            break;
        case Stage::Countdown:
            start_race_when_signalled();
            break;
        case Stage::Race:
            race_frame();
            break;
        case Stage::Done:
            break;
        }
    }

    bool done() const { return stage_ == Stage::Done; }

    bool out_of_time(double level_seconds) const {
        const double now = engine::Time::time();
        // Before the scene is up the limit counts from time 0, afterwards from scene_start_. If
        // the scene comes up at 40 s and level_seconds is 200, time is out after 240 s.
        return stage_ < Stage::Objective ? now > kReachLevelSeconds : now - scene_start_ > level_seconds;
    }

    LevelResult result() {
        result_.game_seconds = engine::Time::time();
        // A run that did not get as far as the gameplay scene leaves scene_seconds at 0, as
        // scene_start_ was not set.
        if (stage_ >= Stage::Objective) {
            result_.scene_seconds = engine::Time::time() - scene_start_;
        }
        return result_;
    }

private:
    // The order matters: out_of_time() and result() compare stages with < and >=.
    enum class Stage { Launch, Loading, Objective, Countdown, Race, Done };

    static std::string active_scene() { return std::string(engine::SceneManager::GetActiveScene().name()); }

    std::string start_button() const {
        return level_.career ? "objective_" + std::to_string(level_.index) + "/start" : "classic_Obj/start";
    }

    // What the mode panel, the environment panel or map grid, the level grid and the car store write.
    void choose_level() {
        // Level career:3 in environment 2 writes mode 2, index 3, number 4 and selection 2; the
        // number counts from 1, the index from 0.
        if (level_.career) {
            Prefs::SetInt(kModeIndexKey, 2);
            Prefs::SetInt(kCarrerLvlNoKey, level_.index);
            Prefs::SetInt(kLevelNumberKey, level_.index + 1);
            Menu_Manager::statics.modeSelectionInt = level_.environment;
        } else {
            Prefs::SetInt(kModeIndexKey, 1);
            Prefs::SetInt(kClassicModeKey, level_.index);
        }
        Prefs::SetInt(kLevelFromVideoKey, 0);
        const auto car = static_cast<std::size_t>(choices_.car);
        // Marks the chosen car as owned. The cast turns a negative car into a huge number, so this
        // one test covers both ends of the list.
        if (car < Data_Utility::statics._Player.size()) {
            Data_Utility::statics._Player[car] = 1;
        }
        Data_Utility::statics.Current_Player = choices_.car;
        Data_Utility::statics.PlayerCurrentDrift = choices_.drift_level;
        Data_Utility::Save_And_Reload();
        // Read after Save_And_Reload(), so the coins won are measured against the balance the
        // level really starts with.
        coins_before_ = Data_Utility::statics.Total_Cash;
        // No scene is loaded from here: the panel is shown, and the Loading stage waits for the
        // gameplay scene to become active.
        if (engine::GameObject* bar = engine::UIFinder::FindObject("Canvas/loading_panel")) {
            bar->SetActive(true);
        }
        stage_ = Stage::Loading;
    }

    void start_race_when_signalled() {
        Game_Manager* hub = Game_Manager::statics.instance.get();
        CarController* car = hub != nullptr ? hub->player_car() : nullptr;
        // A running engine on the player's car is taken as the start signal; until then the stage
        // stays at Countdown.
        if (car == nullptr || !car->engineRunning) {
            return;
        }
        race_start_ = engine::Time::time();
        // Must come before the opponents, because RaceOrder treats its first car as the player.
        // Inactive opponents are left out and so take no place.
        order_.add(car->gameObject());
        for (const Game_Manager::ObjectRef& ai : hub->all_AI_Vehicle) {
            if (ai && ai->activeInHierarchy()) {
                order_.add(*ai);
            }
        }
        stage_ = Stage::Race;
    }

    void race_frame() {
        Game_Manager* hub = Game_Manager::statics.instance.get();
        CarController* car = hub != nullptr ? hub->player_car() : nullptr;
        if (car == nullptr) {
            return;
        }
        // Without controls the car is not steered, but the order of the cars is still kept up.
        if (MobileButtons* controls = MobileButtons::statics.instance.get()) {
            driver_.step(*car, *controls);
        }
        order_.update();
        if (!race_over_ && hub->current_Status != GameStatus::Game_Play) {
            race_over_ = true;
            result_.position = order_.player_position();
            result_.race_seconds = engine::Time::time() - race_start_;
        }
        const bool won = hub->completeDialogue && hub->completeDialogue->activeSelf();
        const bool lost = hub->failedDialogue && hub->failedDialogue->activeSelf();
        if (won || lost) {
            // If both dialogs were active, won would decide the verdict.
            read_end(*hub, won);
        }
    }

    void read_end(const Game_Manager& hub, bool won) {
        result_.verdict = true;
        result_.complete = won;
        result_.drift = hub.Totalskid_points;
        result_.drift_target = hub.target_Skid_Points;
        result_.flags = hub.flagCollected;
        result_.flags_required = hub.require_flag;
        result_.coins = Data_Utility::statics.Total_Cash - coins_before_;
        stage_ = Stage::Done;
    }

    Level level_;
    const LevelOptions& choices_;
    driver::PlayerDriver driver_;
    Bot bot_;
    RaceOrder order_;
    Stage stage_ = Stage::Launch;
    LevelResult result_;
    int coins_before_ = 0;
    double scene_start_ = 0;
    double race_start_ = 0;
    bool race_over_ = false;
};

std::string environment_name(int environment) {
    return environment == 2 ? "snow" : "mountains";
}

// Rounds to the given number of decimals: fixed(74.26, 1) gives "74.3".
std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void print_table(const std::vector<LevelResult>& results, std::ostream& out) {
    // Title and rows share the same column widths, 73 characters with the newline. Longer fields
    // widen a row, and snprintf cuts it at the size of the buffer.
    char row[160];
    std::snprintf(row, sizeof row, "%-11s %-9s %-8s %11s %6s %4s %8s %8s\n", "level", "env", "verdict",
                  "drift", "flags", "pos", "race s", "wall ms");
    out << row;
    for (const LevelResult& r : results) {
        const std::string drift = std::to_string(r.drift) + "/" + std::to_string(r.drift_target);
        const std::string flags = std::to_string(r.flags) + "/" + std::to_string(r.flags_required);
        // The c_str() pointers point into temporary strings, which live until this call has ended.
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

void set_up_driver(driver::PlayerDriver& driver, const content::Track& track) {
    driver.set_route(racing_line(track), true, track.width);
    driver.set_targets(track.flags);
    // Filled with the finish first, then the last checkpoint. Both are indices into track.centre
    // as loaded, and a track with neither passes an empty list.
    std::vector<Vec> judged;
    if (track.finish) {
        judged.push_back(track.centre[static_cast<std::size_t>(*track.finish)]);
    }
    if (!track.checkpoints.empty()) {
        judged.push_back(track.centre[static_cast<std::size_t>(track.checkpoints.back())]);
    }
    driver.set_judged_at(judged);
}

std::string Level::name() const {
    return (career ? "career:" : "classic:") + std::to_string(index);
}

std::optional<std::vector<Level>> parse_levels(std::string_view text, int environment) {
    if (text == "all") {
        std::vector<Level> levels;
        // Levels of environment 1 all come before those of environment 2. The environment argument
        // is used here for the classic maps alone.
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
    // from_chars stops at the first character that is no digit, so the end test refuses "3x". A
    // minus sign does parse, and "-1" is refused by the range test below.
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
                       std::ostream* journal) {
    // Taken before the process is built, so wall_seconds includes the start of the engine.
    const auto wall_start = std::chrono::steady_clock::now();
    engine::ProcessOptions process_options = options.process;
    process_options.scenes = content::build_list();
    engine::Process process(process_options);
    // Declared after the process, so it is destroyed before it.
    LevelPlayer player(level, options, track);
    std::optional<Reporter> reporter;
    if (journal != nullptr) {
        reporter.emplace(*journal);
    }
    while (!player.done() && !player.out_of_time(options.max_seconds) && !process.device().quit_requested) {
        process.step();
        // The player looks at the state the step has just produced; what it sets off is worked on
        // from the next step. The journal comes last, after the player's move.
        player.play_frame();
        if (reporter) {
            reporter->report();
        }
    }
    // Also filled without a verdict: a run stopped by the time limit or a quit request returns
    // with verdict false.
    LevelResult result = player.result();
    result.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return result;
}

std::string result_line(const LevelResult& r) {
    std::string line = "level " + r.level.name() + " ";
    if (!r.verdict) {
        return line + "reached no verdict within " + fixed(r.scene_seconds, 1) + " s of game time";
    }
    line += r.complete ? "complete" : "failed";
    line += ": drift " + std::to_string(r.drift) + "/" + std::to_string(r.drift_target);
    line += ", flags " + std::to_string(r.flags) + "/" + std::to_string(r.flags_required);
    line += ", position " + std::to_string(r.position);
    // to_string() writes the minus sign itself, so a plus is added for zero and above: +0, +2140,
    // -50.
    line += ", coins " + std::string(r.coins >= 0 ? "+" : "") + std::to_string(r.coins);
    return line + ", " + fixed(r.race_seconds, 1) + " s game time";
}

int run_levels(const RunOptions& options, std::ostream& out) {
    const LevelOptions& choices = *options.level;
    const auto levels = parse_levels(choices.level, choices.environment);
    if (!levels) {
        out << "velmora: --level " << choices.level << ": expected career:0-"
            << Game_Manager::career_levels - 1 << ", classic:0-" << Game_Manager::classic_maps - 1
            << " or all\n";
        return 2;
    }
    // The car is checked against cars.json before a level starts, so a wrong choice costs no
    // launch.
    const auto cars = platform::load_car_handling(std::string(VELMORA_CONTENT_DIR) + "/cars.json");
    if (!cars || choices.car < 0 || choices.car >= static_cast<int>(cars->size())) {
        out << "velmora: --car " << choices.car << ": no such car in cars.json\n";
        return 2;
    }
    const bool one = levels->size() == 1;
    std::vector<LevelResult> results;
    for (const Level& level : *levels) {
        std::string error;
        const auto track =
            content::load_track(content::track_path(content::track_name(level.career, level.index)), error);
        // Tracks are loaded one by one, so a bad one ends the run here with 2, after the lines of
        // the levels before it and without a table.
        if (!track) {
            out << "velmora: " << error << "\n";
            return 2;
        }
        // The journal goes to out for a single level; with several, its lines would stand between
        // the result lines.
        results.push_back(play_level(options, level, *track, one ? &out : nullptr));
        out << result_line(results.back());
        // With "all", career:3 is played in both environments under the same name, so the
        // environment tells the two lines apart.
        if (!one && level.career) {
            out << " (" << environment_name(level.environment) << ")";
        }
        out << "\n";
    }
    if (!one) {
        print_table(results, out);
    }
    const bool all_decided =
        std::all_of(results.begin(), results.end(), [](const LevelResult& r) { return r.verdict; });
    return all_decided ? 0 : 1;
}

} // namespace app
