#include "app/LevelSweep.h"

#include "app/Runner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

class LevelSweep : public ::testing::Test {
protected:
    LevelSweep() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-sweep-XXXXXX").string();
        options_.process.data_dir = ::mkdtemp(pattern.data());
        options_.level = app::LevelOptions{};
    }
    ~LevelSweep() override { std::filesystem::remove_all(options_.process.data_dir); }

    app::RunOptions options_;
};

// The first levels with the starting car, at every frame time and a spread of starts (the runner's
// `--sweep first` plays all 21): each won with a quarter more drift than its target. The first two career
// levels end at the finish trigger and the third is an opponent race, so these are the three ways a first
// level is judged.
TEST_F(LevelSweep, TheFirstLevelsAreWonWithAQuarterToSpareAtEveryStartAndFrameRate) {
    app::SweepOptions sweep;
    sweep.start_delays = {0, 0.05, 0.35, 0.7, 1.0};
    sweep.jobs = 4;
    const std::vector<app::Level> levels{{true, 0, 1}, {true, 1, 2}, {true, 2, 1}, {false, 1, 1}};
    const std::vector<app::SweepRow> rows = app::sweep_levels(options_, levels, sweep);
    ASSERT_EQ(rows.size(), levels.size() * sweep.frame_times.size());
    std::ostringstream table;
    app::print_sweep(rows, table);
    for (const app::SweepRow& row : rows) {
        EXPECT_EQ(row.wins, row.runs) << table.str();
        EXPECT_GE(row.lowest * 4, row.target * 5) << table.str();
    }
}

TEST(SweepLevels, FirstNamesTheLevelsANewPlayerMeetsAndTheRestAreTheRunnersNames) {
    const auto first = app::parse_sweep_levels("first", 1);
    ASSERT_TRUE(first);
    std::vector<std::string> names;
    for (const app::Level& level : *first) {
        names.push_back(level.name() + (level.career ? "/" + std::to_string(level.environment) : ""));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"career:0/1", "career:1/1", "career:2/1", "career:3/1",
                                               "career:4/1", "career:0/2", "career:1/2", "career:2/2",
                                               "career:3/2", "career:4/2", "classic:0", "classic:1"}));
    EXPECT_EQ(app::parse_sweep_levels("career:3", 2)->front().environment, 2);
    EXPECT_FALSE(app::parse_sweep_levels("firsts", 1));
    EXPECT_EQ(app::SweepOptions::sweep_starts().size(), 21u);
    EXPECT_DOUBLE_EQ(app::SweepOptions::sweep_starts().back(), 1.0);
}

} // namespace
