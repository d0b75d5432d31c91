/*
 * Runs real levels through the app and checks verdicts, events, exit codes and the coins in the
 * save. The races go through play(), which gathers the output as text that number_after() reads;
 * the pause test steps a ScriptSession itself so that it can act during the drive. Each test has
 * its own temporary data folder, so a balance starts from nothing and coins_in_save() shows what
 * that test's race paid.
 */
#include "app/LevelRun.h"

#include "app/Runner.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFinder.h"
#include "game/race/Game_Manager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

namespace {

using Style = driver::PlayerDriver::Style;

struct Launch {
    int exit_code;
    std::string output;

    bool says(const std::string& text) const { return output.find(text) != std::string::npos; }
    // The number after `label` in the result line ("drift 2140/1200" gives 2140 for "drift ").
    int number_after(const std::string& label) const {
        // The label goes into the pattern as it stands, so it must hold no regex characters. A
        // plus is skipped and a minus kept, so "coins +0" reads as 0; the first match counts, and
        // -1 stands for no match.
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
        return launch(app::LevelOptions{std::move(level), environment, car, drift_level, style});
    }

    // A plain launch to the menu reads the save back.
    int coins_in_save() { return launch(std::nullopt).number_after("velmora: coins "); }

    std::filesystem::path data_dir_;
};

// Counted from 0, so the event for it names car10.
constexpr int best_car = 9;

TEST_F(LevelRun, ADriftLevelWonPaysItsDriftInCoinsThatTheSaveKeeps) {
    const Launch race = play("career:0", 2, best_car, 2, Style::Bot);
    ASSERT_EQ(race.exit_code, 0) << race.output;
    EXPECT_TRUE(race.says("level career:0 complete: drift ")) << race.output;
    const int drift = race.number_after("complete: drift ");
    EXPECT_GE(drift, 1500);
    // This level pays one coin per drift point and the folder held no coins before, so the drift,
    // the payout and the saved balance must be one number.
    EXPECT_EQ(race.number_after("coins "), drift);
    // the snow start event keeps its own spelling; the win event does not
    EXPECT_TRUE(race.says("[event] drif_mode2_lvl1_start"));
    EXPECT_TRUE(race.says("[event] drift_mode2_lvl1_win"));
    EXPECT_TRUE(race.says("[event] drift_car10_selected"));
    EXPECT_EQ(coins_in_save(), drift);
}

TEST_F(LevelRun, AnOpponentRaceIsWonAheadOfTheOpponentOverBothLaps) {
    const Launch race = play("classic:1", 1, best_car, 2, Style::Bot);
    ASSERT_EQ(race.exit_code, 0) << race.output;
    EXPECT_TRUE(race.says("level classic:1 complete: ")) << race.output;
    EXPECT_TRUE(race.says("position 1"));
    EXPECT_TRUE(race.says("[event] drift_new_mode_lvl1_start"));
    // The newline ends the event's name, so this catches any line ending in _win.
    EXPECT_FALSE(race.says("_win\n")) << "classic maps send no career win event";
    EXPECT_EQ(coins_in_save(), race.number_after("coins "));
}

TEST_F(LevelRun, AFlagLevelDrivenWithoutDriftingIsLostAndPaysNothing) {
    const Launch race = play("career:3", 1, best_car, 2, Style::Idle);
    // A lost race still exits 0, because it reached a verdict; the exit code tells of the run, not
    // of the result.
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
    // Too short for the level to end, so the run gives up at 5 s.
    options.max_seconds = 5;
    options.level = app::LevelOptions{"career:0", 1, 0, 0, Style::Bot};
    std::ostringstream out;
    EXPECT_EQ(app::run(options, out), 1);
    EXPECT_NE(out.str().find("level career:0 reached no verdict within 5.0 s of game time"),
              std::string::npos)
        << out.str();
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
    // Plays each step but the last; the drive step is kept for session.drive below, which also
    // takes the callback.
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
    // A small state machine across the calls made during the drive: wait for the engine, pause
    // once, resume once. A tap that fails leaves the state as it was, so the next call tries
    // again.
    const auto pause_once = [&] {
        const Game_Manager* hub = Game_Manager::statics.instance.get();
        const double now = engine::Time::time();
        // Race time is taken from the first call that sees the engine running, since the menus
        // before it used up game time too.
        if (started_at < 0 && hub != nullptr && hub->player_car() != nullptr &&
            hub->player_car()->engineRunning) {
            started_at = now;
        }
        if (started_at >= 0 && paused_at < 0 && now - started_at > pause_after &&
            tap("Canvas/gamePlayDialogue/pause")) {
            paused_at = now - started_at;
        } else if (paused_at >= 0 && !resumed && ++paused_frames > 60) {
            // Counted in calls rather than seconds, so it doesn't rely on the game clock moving
            // during the pause; the 61st call is the first to try resume.
            resumed = tap("Canvas/pauseDialogue/resume");
        }
    };
    ASSERT_EQ(session.drive(steps->back(), pause_once), 0) << out.str();
    // Without this, a pause that never took place would let the time check below pass for nothing.
    ASSERT_TRUE(resumed);
    ASSERT_TRUE(session.last_drive());
    EXPECT_FALSE(session.last_drive()->complete);
    // The pause falls just after 5 s, so more than 20 shows that the time went on counting past
    // it.
    EXPECT_GT(session.last_drive()->race_seconds, 20)
        << "the race time stopped at the pause, " << paused_at << " s";
}

TEST(LevelNames, TheRunnerTakesEveryLevelAndMapAndRefusesTheRest) {
    // 15 career levels counted twice and 6 classic maps once make 36.
    EXPECT_EQ(app::parse_levels("all", 1)->size(), 2u * 15 + 6);
    EXPECT_EQ(app::parse_levels("career:14", 2)->front().name(), "career:14");
    EXPECT_EQ(app::parse_levels("classic:0", 1)->front().name(), "classic:0");
    // These cover indexes past both ends, a missing number, a trailing letter, an unknown mode and
    // no mode at all.
    for (const char* refused :
         {"career:15", "career:-1", "classic:6", "career:", "career:3x", "sprint:1", "3"}) {
        EXPECT_FALSE(app::parse_levels(refused, 1)) << refused;
    }
}

} // namespace
