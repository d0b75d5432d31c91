#include "app/CareerPlayer.h"

#include "content/scenes/BuildSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/save/Data_Utility.h"
#include "tests/support/TestProcess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(CareerPlayer, TwoRacesFromAFreshFolderLeaveTheirCoinsInTheSave) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-career-XXXXXX").string();
    const std::filesystem::path data_dir = ::mkdtemp(pattern.data());
    app::RunOptions options;
    options.process.data_dir = data_dir;
    std::ostringstream out;
    EXPECT_EQ(app::run_career(options, {.levels = 2}, out), 0) << out.str();

    const std::string text = out.str();
    const std::regex row(R"(\n(career|classic):\d+ )");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), row), std::sregex_iterator()), 2)
        << text;
    std::smatch balance;
    ASSERT_TRUE(std::regex_search(text, balance, std::regex(R"(balance (\d+))"))) << text;
    const int coins = std::stoi(balance[1]);
    EXPECT_GT(coins, 0);

    {
        engine::ProcessOptions relaunch;
        relaunch.data_dir = data_dir;
        relaunch.scenes = content::build_list();
        engine::TestProcess process(relaunch);
        ASSERT_TRUE(process->run_until(
            [] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 3000));
        EXPECT_EQ(Data_Utility::statics.Total_Cash, coins);
    }
    std::filesystem::remove_all(data_dir);
}

} // namespace
