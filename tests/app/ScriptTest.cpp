/*
 * Tests the runner's script language from parsing up to whole play-throughs. The first tests check
 * parse_script alone; the ScriptFlow tests play a script on a temporary data folder and read back
 * the exit code, the printed text and the JSON observations as a Played. Tests of saving then
 * start a second process on the same folder with launch_to_menu() and read the game's statics as
 * loaded from disk. The last test drives a ScriptSession piece by piece, so that it can block and
 * free the save files between steps.
 */
#include "app/Script.h"

#include "app/ScriptPlayer.h"
#include "content/scenes/BuildSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/rewards/WheelManager.h"
#include "game/save/Data_Utility.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

TEST(Script, ReadsEachStepWithItsDefaults) {
    const auto steps = app::parse_script("{\"tap\": \"select_mode\", \"arg\": 2}\n"
                                         "\n"
                                         "{\"wait\": 2.5}\n"
                                         "{\"until_scene\": \"MainMenu\", \"within\": 5}\n"
                                         "{\"drive\": \"idle\"}\n"
                                         "{\"viewer\": \"click\"}\n"
                                         "{\"key\": \"K\"}\n"
                                         "{\"relaunch\": true}\n"
                                         "{\"press\": \"Canvas/Panel/Claim\"}\n"
                                         "{\"clock\": \"+1d\"}\n"
                                         "{\"clock\": \"-90m\"}\n",
                                         "s.jsonl");
    ASSERT_TRUE(steps) << steps.error()->what;
    // Eleven lines with one of them blank make ten steps.
    ASSERT_EQ(steps->size(), 10u);
    const app::Step& tap = (*steps)[0];
    EXPECT_EQ(tap.kind, app::Step::Kind::Tap);
    EXPECT_EQ(tap.name, "select_mode");
    // A number is kept as a double even when it is written as a whole one.
    EXPECT_EQ(std::get<double>(tap.arg), 2.0);
    EXPECT_EQ(tap.within, app::kDefaultWithin);
    EXPECT_EQ((*steps)[1].line, 3); // the blank line still counts
    EXPECT_EQ((*steps)[1].seconds, 2.5);
    // The wait's own length is added to the default limit, so a long wait cannot run into its own
    // deadline.
    EXPECT_EQ((*steps)[1].within, app::kDefaultWithin + 2.5);
    EXPECT_EQ((*steps)[2].within, 5);
    EXPECT_EQ((*steps)[3].driver, app::Step::Driver::Idle);
    // A drive has a default limit of its own, apart from the one for taps.
    EXPECT_EQ((*steps)[3].within, app::kDefaultDriveWithin);
    EXPECT_EQ((*steps)[4].viewer, app::Step::ViewerChoice::Click);
    EXPECT_EQ((*steps)[5].key, engine::KeyCode::K);
    EXPECT_EQ((*steps)[6].kind, app::Step::Kind::Relaunch);
    EXPECT_EQ((*steps)[7].kind, app::Step::Kind::Press);
    EXPECT_EQ((*steps)[7].name, "Canvas/Panel/Claim");
    EXPECT_EQ((*steps)[7].within, app::kDefaultWithin);
    // One day is 24 * 3600 = 86400 seconds, and 90 minutes back are -90 * 60 = -5400.
    EXPECT_EQ((*steps)[8].clock_seconds, 86'400);
    EXPECT_EQ((*steps)[9].clock_seconds, -5'400);
}

TEST(Script, ABadLineIsRefusedWithItsNumber) {
    // `says` is a part of the message, enough to tell which rule refused the line. The clock cases
    // need a sign, whole digits and a known unit, and 36601 days is one past the limit.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"{\"tap\": \"play\"", "not valid JSON"},
        {"[\"tap\", \"play\"]", "expected an object"},
        {"{\"jump\": 1}", "/jump: unknown key"},
        {"{\"within\": 3}", "no step"},
        {"{\"tap\": \"play\", \"wait\": 1}", "two steps on one line"},
        {"{\"tap\": 7}", "/tap: expected a string"},
        {"{\"tap\": \"\"}", "/tap: expected a name"},
        {"{\"tap\": \"select_mode\", \"arg\": [2]}", "/arg: expected a number, true, false or a text"},
        {"{\"wait\": \"2\"}", "/wait: expected a number"},
        {"{\"wait\": -1}", "/wait: expected a number in [0, 86400], got -1"},
        {"{\"wait\": 1e308}", "/wait: expected a number in [0, 86400], got 1e+308"},
        {"{\"tap\": \"play\", \"within\": 86401}", "/within: expected a number in (0, 86400], got 86401"},
        {"{\"wait\": 1, \"arg\": 1}", "/arg: only a tap takes an argument"},
        {"{\"until_scene\": \"Menu\"}", "no scene \"Menu\" in the build list"},
        {"{\"drive\": \"fast\"}", "/drive: expected one of"},
        {"{\"viewer\": \"skip\"}", "/viewer: expected one of"},
        {"{\"key\": \"Q\"}", "/key: expected one of"},
        {"{\"relaunch\": false}", "/relaunch: expected true"},
        {"{\"until_event\": \"x\", \"within\": 0}", "/within: expected a number in (0, 86400]"},
        {"{\"press\": \"\"}", "/press: expected a name"},
        {"{\"press\": \"Canvas/Claim\", \"arg\": 1}", "/arg: only a tap takes an argument"},
        {"{\"clock\": 1}", "/clock: expected a string"},
        {"{\"clock\": \"1d\"}", "/clock: expected a move such as"},
        {"{\"clock\": \"+1w\"}", "/clock: expected a move such as"},
        {"{\"clock\": \"+d\"}", "/clock: expected a move such as"},
        {"{\"clock\": \"+-1d\"}", "/clock: expected a move such as"},
        {"{\"clock\": \"+1.5h\"}", "/clock: expected a move such as"},
        {"{\"clock\": \"+99999999999999999999s\"}", "/clock: expected a move such as"},
        {"{\"clock\": \"+36601d\"}", "/clock: a move of at most 36600 days"},
    };
    for (const auto& c : cases) {
        const auto steps =
            app::parse_script(std::string("{\"wait\": 1}\n") + c.line + "\n{\"wait\": 1}\n", "s.jsonl");
        ASSERT_FALSE(steps) << c.line;
        EXPECT_NE(steps.error()->what.find("s.jsonl line 2: "), std::string::npos) << steps.error()->what;
        EXPECT_NE(steps.error()->what.find(c.says), std::string::npos) << steps.error()->what;
    }
}

// What one script run printed and observed.
struct Played {
    int exit_code = 0;
    std::string output;
    std::vector<json> observations;

    bool says(const std::string& text) const { return output.find(text) != std::string::npos; }
    // Matches in the order they were observed, which the tests rely on when they index into the
    // result.
    std::vector<json> of_type(const std::string& type) const {
        std::vector<json> found;
        std::copy_if(observations.begin(), observations.end(), std::back_inserter(found),
                     [&type](const json& o) { return o["type"] == type; });
        return found;
    }
    // The balance from each "coins" observation. On a fresh folder the list starts with 0, so a
    // test sees every recorded change and its order: {0, 200, 0} is a gain of 200 and then a
    // purchase for 200.
    std::vector<int> coins() const {
        std::vector<int> balances;
        for (const json& o : of_type("coins")) {
            balances.push_back(o["coins"]);
        }
        return balances;
    }
    // The index of the first tap of `operation` from `from` on, or the end.
    std::size_t tap_of(const std::string& operation, std::size_t from = 0) const {
        // With `from` at or past the end the loop does not run and the size comes back, so one
        // search can start where another ended even if that one found nothing.
        for (std::size_t i = from; i < observations.size(); ++i) {
            if (observations[i]["type"] == "tap" && observations[i]["operation"] == operation) {
                return i;
            }
        }
        return observations.size();
    }
};

// Plays scripts on a fresh data folder, removed at the end.
class ScriptFlow : public ::testing::Test {
protected:
    ScriptFlow() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-script-XXXXXX").string();
        // mkdtemp fills in the X's in place, hence the mutable string.
        data_dir_ = ::mkdtemp(pattern.data());
    }
    ~ScriptFlow() override { std::filesystem::remove_all(data_dir_); }

    // Runs a script as one whole run and splits its results. Calling it again in the same test
    // would go on from the files the first run left in data_dir_.
    Played play(const std::string& script) {
        app::RunOptions options;
        options.process.data_dir = data_dir_;
        const auto steps = app::parse_script(script, "test.jsonl");
        EXPECT_TRUE(steps) << steps.error()->what;
        Played played;
        // The check above does not leave the function, so a refused script has to stop here before
        // it is dereferenced; the test has failed by then.
        if (!steps) {
            return played;
        }
        std::ostringstream out;
        std::stringstream jsonl;
        // Readable text goes to `out` and the observations to `jsonl`, one JSON object per line,
        // which is why they can be read back line by line.
        played.exit_code = app::run_script(options, *steps, out, &jsonl);
        played.output = out.str();
        for (std::string line; std::getline(jsonl, line);) {
            played.observations.push_back(json::parse(line));
        }
        return played;
    }

    Played play_kept(const char* name) {
        // Read from the source tree, so a kept script can be edited without building again.
        std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/app/scripts/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return play(text.str());
    }

    // A later launch on the same folder, up to the menu, to read what was saved.
    void launch_to_menu() {
        engine::ProcessOptions options;
        options.data_dir = data_dir_;
        options.scenes = content::build_list();
        // Held in the fixture and not in a local, so the process is still alive when the test
        // reads the statics after this returns.
        relaunched_.emplace(options);
        // A failure here leaves this helper only; the calling test goes on to its own checks.
        ASSERT_TRUE(
            (*relaunched_)
                ->run_until([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; },
                            3000));
    }

    std::filesystem::path data_dir_;
    std::optional<engine::TestProcess> relaunched_;
};

TEST_F(ScriptFlow, AStepNotMetInTimeEndsTheRunNamingItsLine) {
    const Played played =
        play("{\"until_scene\": \"MainMenu\"}\n{\"tap\": \"Purchase_Vehicle\", \"within\": 2}\n"
             "{\"wait\": 1}\n");
    EXPECT_EQ(played.exit_code, 1);
    EXPECT_TRUE(played.says("velmora: script line 2: waited 2 s for an active, interactable button running "
                            "Purchase_Vehicle"))
        << played.output;
    ASSERT_FALSE(played.observations.empty());
    // A failed run still closes its observations with one "end" record, which tells where the game
    // stood.
    const json& end = played.observations.back();
    EXPECT_EQ(end["type"], "end");
    EXPECT_EQ(end["scene"], "MainMenu");
    EXPECT_EQ(played.of_type("end").size(), 1u);
}

TEST_F(ScriptFlow, ObservationsCarryTimeFrameAndTypeAndTapsPickTheirArgument) {
    const Played played =
        play("{\"until_scene\": \"MainMenu\"}\n{\"tap\": \"play\"}\n"
             "{\"until_event\": \"drift_playbtn_menu\"}\n{\"tap\": \"select_mode\", \"arg\": 1}\n");
    ASSERT_EQ(played.exit_code, 0) << played.output;
    double last_t = 0;
    for (const json& o : played.observations) {
        ASSERT_TRUE(o.contains("t") && o.contains("frame") && o.contains("type")) << o.dump();
        // Times may repeat, since several things can be observed in one frame, but they never go
        // back.
        EXPECT_GE(o["t"].get<double>(), last_t);
        last_t = o["t"];
    }
    const auto taps = played.of_type("tap");
    ASSERT_EQ(taps.size(), 2u);
    // Several buttons run select_mode, and the argument 1 picks the one that passes it.
    EXPECT_EQ(taps[1]["object"], "Canvas/main_mode/Classic");
    EXPECT_FALSE(played.of_type("scene").empty());
    EXPECT_FALSE(played.of_type("log").empty());
    const auto ads = played.of_type("ad");
    ASSERT_FALSE(ads.empty());
    EXPECT_TRUE(
        std::any_of(ads.begin(), ads.end(), [](const json& a) { return a["format"] == "interstitial"; }));
    // The starting balance is the one record, since nothing in this script earns or spends.
    EXPECT_EQ(played.coins(), std::vector<int>{0});
}

TEST_F(ScriptFlow, TheViewersChoiceHoldsForEveryLaterAdAndKeysReachTheGame) {
    // The way from the menu to the store screen, where the button for a rewarded video is.
    const std::string to_store = "{\"until_scene\": \"MainMenu\"}\n{\"tap\": \"play\"}\n"
                                 "{\"tap\": \"select_mode\", \"arg\": 2}\n{\"tap\": \"Mode_Selected\"}\n"
                                 "{\"tap\": \"modeSelectionPanel\", \"arg\": \"mountains\"}\n"
                                 "{\"tap\": \"Mode_Selected\"}\n{\"tap\": \"Load_Level\", \"arg\": 0}\n"
                                 "{\"tap\": \"Level_Selected\"}\n";
    // The same button is tapped under both choices, and each wait leaves time for the video and
    // its payment before the next step.
    const Played played =
        play(to_store + "{\"viewer\": \"close\"}\n{\"tap\": \"rewardedcoins\"}\n{\"wait\": 8}\n"
                        "{\"viewer\": \"watch\"}\n{\"tap\": \"rewardedcoins\"}\n{\"wait\": 8}\n"
                        "{\"key\": \"K\"}\n{\"key\": \"K\"}\n{\"wait\": 1}\n");
    ASSERT_EQ(played.exit_code, 0) << played.output;
    // One step up from 0 to 200: the closed video left no record, and the watched one paid once.
    EXPECT_EQ(played.coins(), (std::vector<int>{0, 200})) << "a video closed early pays nothing";
    // Each press of K leaves one picture, so two presses must give two separate files and not one
    // written over.
    const auto pictures = std::distance(std::filesystem::directory_iterator(data_dir_ / "Screenshots"),
                                        std::filesystem::directory_iterator{});
    EXPECT_EQ(pictures, 2);
}

TEST_F(ScriptFlow, ABadScriptIsRefusedBeforeLaunch) {
    const std::filesystem::path script = data_dir_ / "bad.jsonl";
    std::ofstream(script) << "{\"until_scene\": \"MainMenu\"}\n{\"tapp\": \"play\"}\n";
    app::RunOptions options;
    // A folder that does not exist yet: had the game been launched, it would have been made, so
    // its absence below shows that nothing started.
    options.process.data_dir = data_dir_ / "never";
    std::ostringstream out, err;
    // Exit code 2 marks a refused script, apart from the 1 of a step that was not met.
    EXPECT_EQ(app::run_script_file(options, script, data_dir_ / "out.jsonl", out, err), 2);
    EXPECT_EQ(err.str(), "velmora: script refused: bad.jsonl line 2: /tapp: unknown key\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(options.process.data_dir));
    EXPECT_FALSE(std::filesystem::exists(data_dir_ / "out.jsonl"));
}

TEST_F(ScriptFlow, BuyingTheSecondCarCostsItsPriceAndTheCarIsOwnedAfterARelaunch) {
    const Played played = play_kept("buy_second_car.jsonl");
    ASSERT_EQ(played.exit_code, 0) << played.output;
    // Four videos of 200 make 800, the price of the car, and the purchase brings the balance back
    // to 0.
    EXPECT_EQ(played.coins(), (std::vector<int>{0, 200, 400, 600, 800, 0}));
    // Looks for the purchase from the first video on; a missing tap of either kind gives the size
    // and fails the check.
    EXPECT_LT(played.tap_of("Purchase_Vehicle", played.tap_of("rewardedcoins")), played.observations.size());
    EXPECT_EQ(played.observations.back()["coins"], 0);
    launch_to_menu();
    // Cars count from 0, so index 1 is the second car; it is owned and also the selected one.
    EXPECT_EQ(Data_Utility::statics._Player.at(1), 1);
    EXPECT_EQ(Data_Utility::statics.Current_Player, 1);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 0);
}

TEST_F(ScriptFlow, ABoughtDriftUpgradeIsKeptAcrossARelaunch) {
    const Played played = play_kept("buy_drift_upgrade.jsonl");
    ASSERT_EQ(played.exit_code, 0) << played.output;
    // 200 coins from the video, then the first upgrade of car 0 for 200; after the relaunch it is owned and
    // choosing it again costs nothing.
    EXPECT_EQ(played.coins(), (std::vector<int>{0, 200, 0}));
    launch_to_menu();
    EXPECT_EQ(Data_Utility::statics._PlayerDrift.at(1), 1); // car 0's first upgrade
    // The next upgrade must stay unowned, which shows that the purchase set one slot and no more.
    EXPECT_EQ(Data_Utility::statics._PlayerDrift.at(2), 0);
    EXPECT_EQ(Data_Utility::statics.PlayerCurrentDrift, 1);
}

TEST_F(ScriptFlow, CareerSnowLevelZeroIsWonAndNextOpensTheModePanel) {
    const Played played = play_kept("career_snow_win.jsonl");
    ASSERT_EQ(played.exit_code, 0) << played.output;
    const auto results = played.of_type("result");
    ASSERT_EQ(results.size(), 1u);
    const std::string verdict = results[0]["line"];
    // rfind with position 0 matches at the start only, so this tests a prefix.
    EXPECT_EQ(verdict.rfind("level career:0 complete", 0), 0u) << verdict;
    // A video's 200 coins buy the first drift upgrade; the win pays its drift total, and the double-coins
    // video that the win panel's countdown starts by itself pays on top.
    const std::vector<int> coins = played.coins();
    ASSERT_EQ(coins.size(), 5u);
    // The upgrade empties the purse before the race, so the later balances are earnings
    // themselves: coins[3] is the drift pay alone and coins[4] everything the race brought, as the
    // two checks below need.
    EXPECT_EQ(coins[2], 0);
    EXPECT_NE(verdict.find("drift " + std::to_string(coins[3]) + "/"), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("coins +" + std::to_string(coins[4])), std::string::npos) << verdict;
    // Back on the menu, the mode panel is the one that takes taps.
    const auto taps = played.of_type("tap");
    EXPECT_EQ(taps.back()["object"], "Canvas/main_mode/Career");
    EXPECT_EQ(played.observations.back()["scene"], "MainMenu");
    EXPECT_EQ(played.observations.back()["coins"], coins[4]);
}

// The coin games: a video closed early pays nothing, a watched one pays once; the relaunch finds it saved.
struct CoinGameCase {
    const char* script;
    // The amounts the game can pay. The test does not fix which one is drawn, so it accepts any of
    // them.
    std::vector<int> prizes;
};

// Adds the parameter to the ScriptFlow fixture, so the cases share its folder and its helpers.
class CoinGameFlow : public ScriptFlow, public ::testing::WithParamInterface<CoinGameCase> {};

TEST_P(CoinGameFlow, AWatchedVideoPaysOnePrizeThatTheSaveKeeps) {
    const Played played = play_kept(GetParam().script);
    ASSERT_EQ(played.exit_code, 0) << played.output;
    const std::vector<int> coins = played.coins();
    // Exactly the start and one payment: a prize for the closed video or a second one for the
    // watched video would add a record.
    ASSERT_EQ(coins.size(), 2u) << played.output;
    EXPECT_EQ(coins[0], 0);
    const std::vector<int>& prizes = GetParam().prizes;
    EXPECT_NE(std::find(prizes.begin(), prizes.end(), coins[1]), prizes.end()) << coins[1];
    EXPECT_EQ(played.observations.back()["coins"], coins[1]);
    launch_to_menu();
    // Compared with the balance this run reached and not with a fixed number, since the prize
    // varies.
    EXPECT_EQ(Data_Utility::statics.Total_Cash, coins[1]);
}

// The wheel's prizes come from the game's own table and follow it when it changes, while those of
// the slide game are written out here and have to be kept in step by hand.
INSTANTIATE_TEST_SUITE_P(
    Script, CoinGameFlow,
    ::testing::Values(CoinGameCase{"prize_wheel.jsonl",
                                   {WheelManager::prizes.begin(), WheelManager::prizes.end()}},
                      CoinGameCase{"slide_spin.jsonl", {50, 100, 150, 200, 300, 500, 1000}}),
    [](const ::testing::TestParamInfo<CoinGameCase>& info) {
        // A script's file name has a dot, which a gtest name may not contain.
        return test_support::test_name(info.param.script);
    });

TEST_F(ScriptFlow, TheDailyRewardPaysEachDayOnceAndItsDoubleOnlyForAWatchedVideo) {
    const Played played = play_kept("daily_reward.jsonl");
    ASSERT_EQ(played.exit_code, 0) << played.output;
    // Day 1 claimed without the video, the clock a day on, day 2 claimed: a closed video adds nothing, a
    // watched one twice the day's 150.
    EXPECT_EQ(played.coins(), (std::vector<int>{0, 100, 250, 550}));
    // The sum of the steps above: 100 for day 1, 150 for day 2 and 2 * 150 = 300 for the watched
    // double.
    EXPECT_EQ(played.observations.back()["coins"], 550);
    launch_to_menu();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 550);
}

} // namespace

namespace {

// Plays each line of `script` in the session; false at the first step that fails.
bool play_steps(app::ScriptSession& session, const std::string& script) {
    const auto steps = app::parse_script(script, "flow.jsonl");
    EXPECT_TRUE(steps) << steps.error()->what;
    // A refused script gives an empty list here, so the loop is skipped and the result is false.
    for (const app::Step& step : steps ? *steps : std::vector<app::Step>{}) {
        // The session stays open after the last step, so the caller can change files on disk and
        // then play on from the same point.
        if (session.play(step) != 0) {
            ADD_FAILURE() << "line " << step.line << " of\n" << script;
            return false;
        }
    }
    return bool(steps);
}

} // namespace

// The save made a folder and the preference store locked by another program, after the coins are earned:
// the purchase and the race still play as they would, each file says once that it is not saved, and once
// the files can be written again the next race's writes carry everything to disk.
TEST_F(ScriptFlow, FilesThatCannotBeWrittenMidRunAreReportedAndCaughtUpWith) {
    app::RunOptions options;
    options.process.data_dir = data_dir_;
    std::ostringstream out;
    const std::filesystem::path save = data_dir_ / "Velmora.dat";
    // A second connection to the preference store, which plays the other program.
    sqlite3* other = nullptr;
    int coins_at_end = 0;
    // One race from the store screen to its end. It closes with a line break, so more steps can be
    // appended straight after it.
    const std::string race = R"({"tap": "Start_"}
{"until_scene": "Classic_Mode", "within": 60}
{"tap": "game_start_scene"}
{"drive": "bot"}
)";
    {
        // The inner block ends the session before its output is read and before another launch
        // opens the same folder.
        app::ScriptSession session(options, out, nullptr);
        // Four watched videos earn the 800 coins that the second car costs.
        ASSERT_TRUE(play_steps(session, R"({"until_scene": "MainMenu"}
{"viewer": "watch"}
{"tap": "play"}
{"tap": "select_mode", "arg": 2}
{"tap": "Mode_Selected"}
{"tap": "modeSelectionPanel", "arg": "mountains"}
{"tap": "Mode_Selected"}
{"tap": "Load_Level", "arg": 0}
{"tap": "Level_Selected"}
{"tap": "rewardedcoins"}
{"wait": 8}
{"tap": "rewardedcoins"}
{"wait": 8}
{"tap": "rewardedcoins"}
{"wait": 8}
{"tap": "rewardedcoins"}
{"wait": 8}
)"));
        std::filesystem::rename(save, data_dir_ / "kept.dat");
        // A file cannot be renamed over a folder, and the folder inside keeps this one from being
        // empty, so a plain remove would not clear it either.
        std::filesystem::create_directories(save / "in the way");
        ASSERT_EQ(sqlite3_open((data_dir_ / "prefs.sqlite").c_str(), &other), SQLITE_OK);
        // Holds the store's lock until the ROLLBACK below, so writes from the game meet "database
        // is locked".
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

        // Purchase, race and the way back to the menu all happen while neither file can be
        // written.
        ASSERT_TRUE(play_steps(session, R"({"tap": "Next_Vehicle"}
{"tap": "Purchase_Vehicle"}
{"wait": 1}
)" + race + R"({"tap": "onNextClick", "within": 60}
{"until_scene": "MainMenu", "within": 60}
)"));
        // Asserted before it is dereferenced: without a finished drive there is no result to read.
        ASSERT_TRUE(session.last_drive());
        EXPECT_TRUE(session.last_drive()->complete);
        // Read while the session still runs, so this is the game's state in memory and says
        // nothing about the disk.
        EXPECT_EQ(Data_Utility::statics._Player.at(1), 1) << "the purchase stands in memory";

        // The kept copy is not put back, so the car can reach the new Velmora.dat only from the
        // state the game still holds in memory.
        std::filesystem::remove_all(save);
        // Ending the transaction frees the lock; this has to come before the next race, whose
        // writes are meant to succeed.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Plays level 1, which follows the level 0 won while the files were blocked.
        ASSERT_TRUE(play_steps(session, R"({"until_event": "drift_playbtn_menu"}
{"tap": "select_mode", "arg": 2}
{"tap": "Mode_Selected"}
{"tap": "modeSelectionPanel", "arg": "mountains"}
{"tap": "Mode_Selected"}
{"tap": "Load_Level", "arg": 1}
{"tap": "Level_Selected"}
)" + race)) << out.str();
        // Taken before the session closes, because the later launch loads the same statics anew
        // from disk.
        coins_at_end = Data_Utility::statics.Total_Cash;
    }
    const std::string printed = out.str();
    // The line break in front ties each text to the start of a printed line. The preference store
    // has two forms, one with the reason and one that goes on with a bracket.
    for (const char* line : {"\n[file] Velmora.dat not saved: cannot rename over ",
                             "\n[file] prefs.sqlite not saved: database is locked\n",
                             "\n[file] prefs.sqlite not saved (", "\nvelmora: the last save landed\n"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    }
    // Nothing may be printed after this line, so the run ended with its writes done and not with
    // another failure.
    EXPECT_TRUE(printed.ends_with("velmora: the last save landed\n")) << printed.substr(printed.size() - 300);

    launch_to_menu();
    // This process knows only what is on disk, so the car bought while saving failed must have
    // been written later.
    EXPECT_EQ(Data_Utility::statics._Player.at(1), 1);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, coins_at_end);
    EXPECT_GE(engine::Prefs::GetInt(kAllLevelsHillKey), 1) << "the race's win reached the store";
}
