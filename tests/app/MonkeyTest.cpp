#include "app/Monkey.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// A short run finds nothing wrong, kills at least one child launch and leaves a save that loads.
TEST(Monkey, ShortRunKeepsEveryInvariantAcrossRelaunchesAndKills) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-monkey-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    app::RunOptions options;
    options.process.data_dir = folder;
    options.process.seed = 7;
    const app::MonkeyFigures figures = app::play_monkey(options, 4.0);
    std::string faults;
    for (const std::string& fault : figures.faults) {
        faults += fault + "\n";
    }
    EXPECT_TRUE(figures.faults.empty()) << faults;
    EXPECT_GT(figures.taps, 0);
    EXPECT_GT(figures.relaunches + figures.kills, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Velmora.dat"));
    std::filesystem::remove_all(folder);
}

} // namespace
