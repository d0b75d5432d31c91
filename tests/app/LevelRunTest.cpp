/*
 * Plays single levels through the runner and checks the verdict line, the events, the coins and
 * the exit code against what the save holds afterwards. Most tests first put a car into the save
 * of a temporary data folder with own(), then race with play(), then read the balance back with
 * another plain launch. The remaining tests cover refusals, a run without a data folder, a
 * scripted pause, and the parsing of level names. Exit codes are 0 for a reached verdict, won or
 * lost, 1 for none in time and 2 for a refusal.
 */
#include "app/LevelRun.h"

#include "app/Options.h"
#include "app/Pictures.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "content/scenes/BuildSettings.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFinder.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "game/store/Store_Manager.h"
#include "tests/app/ParseArgs.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Style = driver::PlayerDriver::Style;

struct Launch {
    int exit_code;
    std::string output;

    bool says(const std::string& text) const { return output.find(text) != std::string::npos; }
    // The number after `label` in the result line ("drift 2140/1200" gives 2140 for "drift ").
    int number_after(const std::string& label) const {
        // The label is used as a regular expression, so special characters in it would need
        // escaping. A plus sign before the number is skipped: "coins +2140" gives 2140 for "coins
        // ". The first match in the whole output counts, and -1 means there was none. A "[coins]
        // 0" line does not match "coins ", because the bracket stands between.
        std::smatch m;
        const std::regex pattern(label + "\\+?(-?\\d+)");
        return std::regex_search(output, m, pattern) ? std::stoi(m[1]) : -1;
    }
};

class LevelRun : public ::testing::Test {
protected:
    LevelRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-level-XXXXXX").string();
        data_dir_ = ::mkdtemp(pattern.data());
    }
    ~LevelRun() override { std::filesystem::remove_all(data_dir_); }

    // An empty level gives a plain launch to the menu, which coins_in_save() relies on. Every call
    // uses the same folder, so saves carry over from one launch to the next within a test.
    Launch launch(std::optional<app::LevelOptions> level) {
        app::RunOptions options;
        options.process.data_dir = data_dir_;
        options.level = std::move(level);
        options.verbose = true;
        std::ostringstream out;
        const int code = app::run(options, out);
        return {code, out.str()};
    }

    Launch play(std::string level, int environment, int car, int drift_level, Style style) {
        return launch(app::LevelOptions{.level = std::move(level),
                                        .environment = environment,
                                        .car = car,
                                        .drift_level = drift_level,
                                        .driver = style});
    }

    // The save in the data folder owns `car` and its drift upgrades up to `drift_level`, as if bought.
    void own(int car, int drift_level) {
        engine::ProcessOptions options;
        options.data_dir = data_dir_;
        options.scenes = content::build_list();
        // This process is local, so it is gone when own() returns and before the test launches the
        // app on the same folder.
        engine::Process process(options);
        // Waits for the instance, because Save_Data is called through it below. A failed assertion
        // here leaves only own(); the calling test carries on.
        ASSERT_TRUE(process.run_until([] { return static_cast<bool>(Data_Utility::statics.instance); }, 10));
        auto& saved = Data_Utility::statics;
        saved._Player[static_cast<std::size_t>(car)] = 1;
        const auto flags = Store_Manager::drift_flags(car);
        ASSERT_TRUE(flags);
        // Upgrades are cumulative: level 2 sets the first flag and then the second, level 1 only
        // the first, and level 0 neither.
        for (int k = 1; k <= drift_level; ++k) {
            saved._PlayerDrift[static_cast<std::size_t>(k == 1 ? flags->first : flags->second)] = 1;
        }
        ASSERT_TRUE(saved.instance->Save_Data());
    }

    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> folder_contents() const {
        // Keyed by file name, so two snapshots compare equal whatever order the directory is
        // listed in. Subfolders are not descended into.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data_dir_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files;
    }

    // A plain launch to the menu reads the save back.
    int coins_in_save() { return launch(std::nullopt).number_after("velmora: coins "); }

    std::filesystem::path data_dir_;
};

// An index counted from zero; the events count from one, so this car appears there as car10.
constexpr int best_car = 9;

TEST_F(LevelRun, ADriftLevelWonPaysItsDriftInCoinsThatTheSaveKeeps) {
    own(best_car, 2);
    const Launch race = play("career:0", 2, best_car, 2, Style::Bot);
    ASSERT_EQ(race.exit_code, 0) << race.output;
    EXPECT_TRUE(race.says("level career:0 complete: drift ")) << race.output;
    const int drift = race.number_after("complete: drift ");
    EXPECT_GE(drift, 1500);
    // Each drift point pays one coin: a drift of 2140 must read "coins +2140". The save starts
    // with no coins, so the balance read back below equals the drift as well.
    EXPECT_EQ(race.number_after("coins "), drift);
    // the snow start event keeps its own spelling; the win event does not
    EXPECT_TRUE(race.says("[event] drif_mode2_lvl1_start"));
    // Environment 2 gives mode2, and level index 0 gives lvl1.
    EXPECT_TRUE(race.says("[event] drift_mode2_lvl1_win"));
    EXPECT_TRUE(race.says("[event] drift_car10_selected"));
    EXPECT_EQ(coins_in_save(), drift);
}

TEST_F(LevelRun, AnOpponentRaceIsWonAheadOfTheOpponentOverBothLaps) {
    own(best_car, 2);
    const Launch race = play("classic:1", 1, best_car, 2, Style::Bot);
    ASSERT_EQ(race.exit_code, 0) << race.output;
    EXPECT_TRUE(race.says("level classic:1 complete: ")) << race.output;
    EXPECT_TRUE(race.says("position 1"));
    EXPECT_TRUE(race.says("[event] drift_new_mode_lvl1_start"));
    // The newline ties the match to the end of a line, so only an event name ending in _win would
    // trip it.
    EXPECT_FALSE(race.says("_win\n")) << "classic maps send no career win event";
    EXPECT_EQ(coins_in_save(), race.number_after("coins "));
}

TEST_F(LevelRun, AFlagLevelDrivenWithoutDriftingIsLostAndPaysNothing) {
    own(best_car, 2);
    const Launch race = play("career:3", 1, best_car, 2, Style::Idle);
    // A lost race still exits 0, since the level reached its verdict.
    ASSERT_EQ(race.exit_code, 0) << race.output;
    EXPECT_TRUE(race.says("level career:3 failed: ")) << race.output;
    EXPECT_LT(race.number_after("failed: drift "), 1200);
    EXPECT_TRUE(race.says("coins +0"));
    EXPECT_TRUE(race.says("[event] drift_mode1_lvl4_start"));
    EXPECT_TRUE(race.says("[event] drift_mode1_lvl4_fail"));
    EXPECT_EQ(coins_in_save(), 0);
}

TEST_F(LevelRun, ALevelWithoutAVerdictInTimeExitsOne) {
    app::RunOptions options;
    options.process.data_dir = data_dir_;
    // Built by hand instead of through play(), which has no parameter for the time limit. Five
    // seconds are too few to finish the level.
    options.level = app::LevelOptions{.level = "career:0", .max_seconds = 5};
    std::ostringstream out;
    EXPECT_EQ(app::run(options, out), 1);
    EXPECT_NE(out.str().find("level career:0 reached no verdict within 5.0 s of game time"),
              std::string::npos)
        << out.str();
}

// A car or upgrade the data folder's save does not hold is refused before the launch, and the folder is
// left as it was: nothing is granted, nothing written.
TEST_F(LevelRun, ACarNotOwnedInTheDataFolderIsRefusedAndTheFolderIsLeftAsItWas) {
    struct Case {
        bool saved; // the folder holds a save that owns the best car without its upgrades
        int car, drift_level;
        const char* why;
    };
    // The first two cases run on an empty folder. Car 0 is refused there for its upgrade and not
    // for ownership, so the starting car counts as owned without a save. The third owns the car
    // but neither upgrade, and the message names the level asked for, 2.
    const Case cases[] = {{false, 5, 0, "car 5 is not owned"},
                          {false, 0, 1, "drift upgrade 1 of car 0 is not bought"},
                          {true, best_car, 2, "drift upgrade 2 of car 9 is not bought"}};
    for (const Case& c : cases) {
        // Every case starts from an empty folder at the same path, so a save from an earlier case
        // cannot satisfy a later one.
        std::filesystem::remove_all(data_dir_);
        std::filesystem::create_directories(data_dir_);
        if (c.saved) {
            own(best_car, 0);
        }
        // Taken after own(), which writes the save itself; only changes made by the refused launch
        // can show up.
        const auto before = folder_contents();
        // The refusal goes to the process's stderr and not to the stream given to the runner.
        // Capturing starts after own(), so that its output stays out of the exact comparison.
        testing::internal::CaptureStderr();
        const Launch race = play("career:3", 1, c.car, c.drift_level, Style::Bot);
        const std::string refusal = testing::internal::GetCapturedStderr();
        EXPECT_EQ(race.exit_code, 2) << c.why;
        EXPECT_EQ(race.output, "") << c.why;
        EXPECT_EQ(refusal, "velmora: --car " + std::to_string(c.car) + " --drift-level " +
                               std::to_string(c.drift_level) + ": " + c.why + " in " + data_dir_.string() +
                               "; nothing is granted\n");
        EXPECT_EQ(folder_contents(), before) << c.why;
    }
}

// Without a data folder the level plays on a scratch folder of its own, with the car tried rather than
// owned; the player's folder is never made, and the JSON Lines and the frames are written on the way.
TEST(LevelRunAlone, ARunWithoutADataFolderTriesTheCarAndLeavesThePlayersFolderAlone) {
    test_support::TempFolder home;
    const std::filesystem::path jsonl = home.path() / "level.jsonl";
    const std::filesystem::path frames = home.path() / "frames";
    ::setenv("XDG_DATA_HOME", (home.path() / "xdg").c_str(), 1);
    const std::vector<std::string> args = {"velmora", "--level",      "career:9", "--drift-level", "1",
                                           "--jsonl", jsonl.string(), "--render", frames.string(), "--every",
                                           "20"};
    std::ostringstream out, err;
    // XDG_DATA_HOME points into the temporary home only during this call and is unset right after,
    // so later tests in the process do not inherit it.
    auto parsed = test_support::parse_args(args, out, err);
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(std::holds_alternative<app::CommandLine>(parsed)) << err.str();
    auto& line = std::get<app::CommandLine>(parsed);
    app::render_frames(line.run, line.render_dir, line.every);
    EXPECT_EQ(app::run(line.run, out), 0) << out.str();

    EXPECT_NE(out.str().find("level career:9 complete: "), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
    std::ifstream in(jsonl);
    std::map<std::string, int> types;
    bool race_coins = false;
    for (std::string text; std::getline(in, text);) {
        const auto record = nlohmann::json::parse(text);
        types[record["type"].get<std::string>()] += 1;
        // Not every coins record need have a source, so a missing one reads as empty text instead
        // of throwing. One record from the race is enough.
        race_coins = race_coins || (record["type"] == "coins" && record.value("source", "") == "race");
    }
    // A type that never appeared reads as 0 here, so a missing record fails the check.
    EXPECT_EQ(types["result"], 1);
    EXPECT_EQ(types["end"], 1);
    EXPECT_GT(types["scene"], 0);
    EXPECT_TRUE(race_coins) << "the win's coins name the race as their source";
    EXPECT_GT(
        std::distance(std::filesystem::directory_iterator(frames), std::filesystem::directory_iterator{}), 2);
}

// A pause on the way is not the race's end: the verdict's race time runs from the signal to the end.
TEST_F(LevelRun, APauseOnTheWayLeavesTheRaceTimeWhole) {
    app::RunOptions options;
    options.process.data_dir = data_dir_;
    std::ostringstream out;
    app::ScriptSession session(options, out, nullptr);
    const auto steps = app::parse_script(R"({"until_scene": "MainMenu"}
{"tap": "play"}
{"tap": "select_mode", "arg": 2}
{"tap": "Mode_Selected"}
{"tap": "modeSelectionPanel", "arg": "mountains"}
{"tap": "Mode_Selected"}
{"tap": "Load_Level", "arg": 0}
{"tap": "Level_Selected"}
{"tap": "Start_"}
{"until_scene": "Classic_Mode", "within": 60}
{"tap": "game_start_scene"}
{"drive": "idle"})",
                                         "pause");
    ASSERT_TRUE(steps) << steps.error()->what;
    // Plays every step but the last. The final "drive" step goes to session.drive() below, which
    // also takes the pausing callback.
    for (std::size_t i = 0; i + 1 < steps->size(); ++i) {
        ASSERT_EQ(session.play((*steps)[i]), 0) << out.str();
    }
    constexpr double pause_after = 5; // seconds into the race
    double started_at = -1;
    double paused_at = -1;
    int paused_frames = 0;
    bool resumed = false;
    const auto tap = [](const char* path) {
        engine::Button* button = engine::UIFinder::FindButton(path);
        return button != nullptr && button->Click();
    };
    // Moves through three states over repeated calls: waiting for the engine to run, racing until
    // the pause, and paused until the resume. A tap that finds no button, or whose click is
    // refused, leaves the state as it was, so the next call tries again.
    const auto pause_once = [&] {
        const Game_Manager* hub = Game_Manager::statics.instance.get();
        const double now = engine::Time::time();
        if (started_at < 0 && hub != nullptr && hub->player_car() != nullptr &&
            hub->player_car()->engineRunning) {
            started_at = now;
        }
        // The tap comes last in the condition, so the button is pressed only once more than five
        // seconds have passed since the start.
        if (started_at >= 0 && paused_at < 0 && now - started_at > pause_after &&
            tap("Canvas/gamePlayDialogue/pause")) {
            paused_at = now - started_at;
        } else if (paused_at >= 0 && !resumed && ++paused_frames > 60) {
            resumed = tap("Canvas/pauseDialogue/resume");
        }
    };
    ASSERT_EQ(session.drive(steps->back(), pause_once), 0) << out.str();
    ASSERT_TRUE(resumed);
    ASSERT_TRUE(session.last_drive());
    EXPECT_FALSE(session.last_drive()->complete);
    // The pause falls shortly after 5 s, so a time that had stopped there would be far below 20.
    EXPECT_GT(session.last_drive()->race_seconds, 20)
        << "the race time stopped at the pause, " << paused_at << " s";
}

TEST(LevelNames, TheRunnerTakesEveryLevelAndMapAndRefusesTheRest) {
    const auto all = app::parse_levels("all", 1);
    // Two environments of 15 career levels and 6 classic maps make 36. Indices 0 to 14 are
    // environment 1, 15 to 29 environment 2, and 30 to 35 the classic maps.
    ASSERT_EQ(all->size(), 2u * 15 + 6);
    // every career level of the mountains, then of the snow, then every classic map
    EXPECT_EQ(all->at(0).name(), "career:0");
    EXPECT_EQ(all->at(0).environment, 1);
    EXPECT_EQ(all->at(29).name(), "career:14");
    EXPECT_EQ(all->at(29).environment, 2);
    EXPECT_EQ(all->at(30).name(), "classic:0");
    EXPECT_EQ(all->back().name(), "classic:5");
    EXPECT_EQ(app::parse_levels("career:14", 2)->front().name(), "career:14");
    EXPECT_EQ(app::parse_levels("classic:0", 1)->front().name(), "classic:0");
    // One past each end, a negative index, no index, trailing text, an unknown mode, and a number
    // without a mode.
    for (const char* refused :
         {"career:15", "career:-1", "classic:6", "career:", "career:3x", "sprint:1", "3"}) {
        EXPECT_FALSE(app::parse_levels(refused, 1)) << refused;
    }
}

} // namespace
