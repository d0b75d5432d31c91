#include "app/CareerPlayer.h"

#include "content/scenes/BuildSettings.h"
#include "engine/core/Engine.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/save/Data_Utility.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Race {
    std::string level; // "career:3"
    int index = 0;
    bool complete = false;
    int videos = 0; // what the race's offers paid by video
};

struct Career {
    int exit_code = 0;
    std::string output;

    bool says(const std::string& text) const { return output.find(text) != std::string::npos; }

    std::vector<Race> races() const {
        static const std::regex row(
            R"(\n((career|classic):(\d+)) +\S+ +car \d+ +(none|\d of 2) +(complete|failed) .* ([+-]\d+) +[\d.]+(?=\n))");
        std::vector<Race> found;
        for (auto it = std::sregex_iterator(output.begin(), output.end(), row); it != std::sregex_iterator();
             ++it) {
            found.push_back({(*it)[1], std::stoi((*it)[3]), (*it)[5] == "complete", std::stoi((*it)[6])});
        }
        return found;
    }

    // The balance the launch started with, as its first coin line shows it.
    int opening_coins() const {
        std::smatch first;
        return std::regex_search(output, first, std::regex(R"(\n\[coins\] (\d+)\n)")) ? std::stoi(first[1])
                                                                                      : -1;
    }

    int balance() const {
        std::smatch last;
        return std::regex_search(output, last, std::regex(R"(balance (\d+))")) ? std::stoi(last[1]) : -1;
    }
};

class CareerPlayer : public ::testing::Test {
protected:
    Career play(int races, app::Viewer viewer = app::Viewer::None, const std::filesystem::path& jsonl = {}) {
        app::RunOptions options;
        options.process.data_dir = data_.path();
        std::ostringstream out;
        Career career;
        career.exit_code = app::run_career(options, {.levels = races, .viewer = viewer, .jsonl = jsonl}, out);
        career.output = out.str();
        return career;
    }

    // A launch to the main menu that writes preferences, as an earlier player would have left them.
    void save_preferences(const std::vector<std::pair<std::string, int>>& values) {
        engine::ProcessOptions options;
        options.data_dir = data_.path();
        options.scenes = content::build_list();
        engine::TestProcess process(options);
        for (const auto& [key, value] : values) {
            engine::Prefs::SetInt(key, value);
        }
        engine::Prefs::Save();
    }

    test_support::TempFolder data_;
};

// What a person reads by default: no game log, no ad steps, each shown ad on one line with its network and
// format, paid values in currency units.
// The JSON Lines keep all of it.
TEST_F(CareerPlayer, TheDefaultOutputShowsWhatThePlayerSeesAndEachAdOnce) {
    const test_support::TempFolder elsewhere;
    const std::filesystem::path jsonl = elsewhere.path() / "career.jsonl";
    const Career first = play(1, app::Viewer::None, jsonl);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    for (const char* hidden :
         {"Not Found", "[log", "[event]", "[ad network", "Received Registration Token"}) {
        EXPECT_FALSE(first.says(hidden)) << hidden << " is for --verbose\n" << first.output;
    }
    EXPECT_TRUE(first.says("[player] accepts the privacy notice")) << first.output;
    EXPECT_TRUE(first.says("[scene] MainMenu\n")) << first.output;
    EXPECT_TRUE(first.says("[result] level career:0 ")) << first.output;
    const std::regex ad_line(R"(\[ad\] (\w+) shown by (network\d)(, paid (\d+(\.\d+)?) USD)?)");
    int ads = 0;
    std::istringstream lines(first.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[ad")) {
            std::smatch ad;
            ASSERT_TRUE(std::regex_match(line, ad, ad_line)) << line;
            EXPECT_NE(ad[1], "ad") << line << ": the format of its load";
            EXPECT_TRUE(!ad[4].matched || std::stod(ad[4]) < 1) << line << ": paid in currency units";
            ++ads;
        }
    }
    EXPECT_GT(ads, 0) << first.output;

    std::ifstream journal(jsonl);
    std::string kept((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find(R"("type":"log","level":"error","text":"File Velmora.dat Not Found!")"),
              std::string::npos);
    EXPECT_NE(kept.find(R"("type":"ad","network":"network1")"), std::string::npos);
    EXPECT_NE(kept.find(R"("type":"event")"), std::string::npos);
}

// The double-coins video starts by itself when the win countdown runs out; a player who takes no video
// closes it, and it pays nothing.
TEST_F(CareerPlayer, ASecondRunGoesOnFromTheSaveAndAVideoNotWatchedPaysNothing) {
    const Career first = play(2);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const std::vector<Race> played = first.races();
    ASSERT_EQ(played.size(), 2u) << first.output;
    EXPECT_EQ(played[0].level, "career:0");
    EXPECT_GT(first.balance(), 0);
    EXPECT_FALSE(std::regex_search(first.output, std::regex(R"(\ncoins:.* videos \d)"))) << first.output;
    for (const Race& race : played) {
        EXPECT_EQ(race.videos, 0) << race.level;
    }

    const Career second = play(1);
    ASSERT_EQ(second.exit_code, 0) << second.output;
    ASSERT_EQ(second.races().size(), 1u) << second.output;
    const Race& last = played.back();
    EXPECT_EQ(second.races()[0].level, "career:" + std::to_string(last.index + (last.complete ? 1 : 0)))
        << second.output;
    EXPECT_EQ(second.opening_coins(), first.balance()) << second.output;
}

// Every classic map is open at each menu start: the save tells the map last chosen, and the run goes on from
// there; the last map's win ends the classic maps, in this run and the next.
TEST_F(CareerPlayer, AfterTheCareerTheClassicMapsGoOnFromTheMapLastChosen) {
    save_preferences({{std::string(kAllLevelsHillKey), Level_ScreenSimple::level_count},
                      {std::string(kAllLevelsSnowKey), Level_ScreenSimple::level_count},
                      {std::string(kClassicModeKey), Classic_mode_selection::last_map}});
    const Career career = play(2);
    ASSERT_EQ(career.exit_code, 0) << career.output;
    const std::vector<Race> played = career.races();
    ASSERT_EQ(played.size(), 1u) << career.output;
    EXPECT_EQ(played[0].level, "classic:5");
    ASSERT_TRUE(played[0].complete) << career.output;

    const Career after = play(1);
    EXPECT_EQ(after.exit_code, 0) << after.output;
    EXPECT_TRUE(after.races().empty()) << after.output;
}

// A watching player spins both coin games once a run; their prizes and the race's videos are counted apart.
TEST_F(CareerPlayer, AWatchingPlayerSpinsTheCoinGamesAndTheirCoinsAreCountedUnderTheirSource) {
    const Career career = play(1, app::Viewer::Watch);
    ASSERT_EQ(career.exit_code, 0) << career.output;
    EXPECT_TRUE(career.says("[tap] OkWin")) << career.output;
    EXPECT_TRUE(career.says("[tap] closeDialog")) << career.output;
    std::smatch games;
    ASSERT_TRUE(std::regex_search(career.output, games, std::regex(R"(coins:.* coin games (\d+),)")))
        << career.output;
    EXPECT_GE(std::stoi(games[1]), 50 + 100); // the smallest prize of each
    ASSERT_EQ(career.races().size(), 1u) << career.output;
    if (career.races()[0].complete) {
        EXPECT_GT(career.races()[0].videos, 0) << career.output;
    }
}

} // namespace
