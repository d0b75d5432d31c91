/*
 * Checks the simulated ad worlds from three sides: lookup of the built-in ones by name, choice
 * through the command line, and effect on runs of the career and the monkey. The command-line
 * tests go through parse, which reads the arguments against a data folder inside the test's own
 * TempFolder; the career tests then hand the run and career parts of that result to run_career.
 * The monkey tests skip the command line and fill RunOptions themselves.
 */
#include "app/AdWorlds.h"

#include "app/CareerPlayer.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/RevenueReport.h"
#include "tests/app/ParseArgs.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds both the name test and the monkey suite, so a new built-in world gets a monkey run without
// further edits, while the expected list below has to be extended in the same order.
std::vector<std::string> builtin_names() {
    std::vector<std::string> names;
    for (const app::NamedAdWorld& world : app::builtin_ad_worlds()) {
        names.push_back(world.name);
    }
    return names;
}

TEST(AdWorlds, TheBuiltInWorldsAreFoundByName) {
    EXPECT_EQ(builtin_names(),
              (std::vector<std::string>{"clean", "no-fill-10", "no-fill-30", "offline-launch",
                                        "show-fails-10", "consent-required", "slow-loads"}));
    for (const std::string& name : builtin_names()) {
        const auto world = app::find_ad_world(name);
        ASSERT_TRUE(world) << world.error()->what;
        EXPECT_EQ(world->name, name);
    }
    EXPECT_DOUBLE_EQ(app::find_ad_world("offline-launch")->world.offline_seconds, 120.0);
    // A world where 30 in 100 loads find no ad fills the rest: 1 - 0.3 = 0.7.
    EXPECT_DOUBLE_EQ(
        app::find_ad_world("no-fill-30")->world.network2.rule(platform::AdFormat::Mrec, "any").fill.rate,
        0.7);
}

// The command line with a data folder of its own: the exit code (0 when accepted), what it printed to stderr
// and the command line it read.
struct Parsed {
    int code = 0;
    std::string err;
    app::CommandLine line;
};

Parsed parse(const test_support::TempFolder& folder, std::vector<std::string> args) {
    // The program name and data folder go in front, so a test passes just the options it is about.
    args.insert(args.begin(), {"velmora", "--data-dir", (folder.path() / "data").string()});
    std::ostringstream out, err;
    auto parsed = test_support::parse_args(args, out, err);
    if (auto* line = std::get_if<app::CommandLine>(&parsed)) {
        return {0, err.str(), std::move(*line)};
    }
    // A refusal carries the exit code and a default CommandLine; its optional parts are then
    // unset, which is why tests assert on code before they dereference them.
    return {std::get<int>(parsed), err.str(), {}};
}

// Overwrites the same world.json at each call, so a path taken once stays right for later texts.
// The temporary stream closes at the end of its statement, and the text is on file before the path
// is returned.
std::string write(const test_support::TempFolder& folder, const std::string& text) {
    std::string file = (folder.path() / "world.json").string();
    std::ofstream(file) << text;
    return file;
}

TEST(AdWorlds, AFileInTheWorldsFormatAndAClickRateReachEveryLaunch) {
    const test_support::TempFolder folder;
    const std::string file = write(
        folder, R"({"network1": {"formats": {"rewarded": {"fill": {"rate": 0.8}}}}, "offline_seconds": 30})");
    const Parsed parsed = parse(folder, {"--ad-world", file, "--click-through", "0.25"});
    ASSERT_EQ(parsed.code, 0) << parsed.err;
    const platform::AdWorld& world = *parsed.line.run.ad_world;
    EXPECT_DOUBLE_EQ(world.network1.rule(platform::AdFormat::Rewarded, "u").fill.rate, 0.8);
    EXPECT_DOUBLE_EQ(world.offline_seconds, 30.0);
    // The click rate is laid over the world read from the file, and it reaches the app-open format
    // of network3 but leaves the banner of network2 at 0.
    EXPECT_DOUBLE_EQ(world.network3.rule(platform::AdFormat::AppOpen, "").viewer.click_rate, 0.25);
    EXPECT_DOUBLE_EQ(world.network2.rule(platform::AdFormat::Banner, "").viewer.click_rate, 0.0);
    EXPECT_FALSE(parse(folder, {}).line.run.ad_world) << "no choice: the clean world, or the monkey's draws";
}

TEST(AdWorlds, ABadWorldIsRefusedBeforeLaunchNamingTheFileAndTheField) {
    const test_support::TempFolder folder;
    const std::string file = (folder.path() / "world.json").string();
    // Each pair is a file's text and the message it must bring. The first text is cut off after 13
    // characters, so the parser reports the byte after them, 14; the others parse as JSON and are
    // refused by the path of the offending field.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"network1": )", file + ": not valid JSON at byte 14"},
        {R"({"network2": {"formats": {"banner": {"show_fails": {"rate": 1.5}}}}})",
         file + ": /network2/formats/banner/show_fails/rate: expected a number in [0, 1], got 1.5"},
        {R"({"network4": {}})", file + ": /network4: unknown key"},
        {R"({"network3": {"formats": {"video": {}}}})",
         file + ": /network3/formats/video: unknown ad format"},
    };
    for (const auto& [text, message] : cases) {
        write(folder, text);
        const Parsed parsed = parse(folder, {"--ad-world", file});
        EXPECT_EQ(parsed.code, app::kUsageError) << text;
        // A search rather than an equality, so the message may stand among other text on standard
        // error.
        EXPECT_NE(parsed.err.find("velmora: --ad-world: " + message), std::string::npos) << parsed.err;
    }
    const Parsed unknown = parse(folder, {"--ad-world", "no-such-world"});
    EXPECT_EQ(unknown.code, app::kUsageError);
    EXPECT_NE(unknown.err.find("no-such-world is neither a built-in ad world (clean, no-fill-10"),
              std::string::npos)
        << unknown.err;
    EXPECT_EQ(parse(folder, {"--click-through", "1.5"}).code, app::kUsageError);
}

// A viewer who clicks through every ad leaves the app and comes back to an app-open ad, in the real game.
TEST(AdWorlds, AClickThroughBringsAnAppOpenAdInTheCareer) {
    const test_support::TempFolder folder;
    Parsed parsed =
        parse(folder, {"--play", "career", "--levels", "2", "--viewer", "watch", "--click-through", "1"});
    ASSERT_EQ(parsed.code, 0) << parsed.err;
    std::ostringstream out;
    EXPECT_EQ(app::run_career(parsed.line.run, *parsed.line.career, out), 0) << out.str();
    EXPECT_NE(out.str().find("app_open"), std::string::npos) << out.str();
}

// A race's figures from the real game: a world whose rewarded units never fill finds no video for any
// offer, and still earns from its other formats.
TEST(AdWorlds, TheRevenueOfARaceCountsTheOffersThatFoundNoVideo) {
    const test_support::TempFolder folder;
    Parsed parsed = parse(folder, {"--play", "career", "--levels", "1", "--viewer", "watch"});
    ASSERT_EQ(parsed.code, 0) << parsed.err;
    platform::AdWorld world;
    // Both rewarded formats are shut off on these two networks; the other formats and the
    // remaining network keep the default rules, which is where the revenue checked below comes
    // from.
    for (platform::AdNetwork network : {platform::AdNetwork::First, platform::AdNetwork::Third}) {
        for (platform::AdFormat format :
             {platform::AdFormat::Rewarded, platform::AdFormat::RewardedInterstitial}) {
            world.network(network).formats[format].fill = platform::Draw::never();
        }
    }
    parsed.line.run.ad_world = world;
    app::CareerRevenue figures;
    // The hook holds a reference, so figures has to outlive run_career. It stays at its defaults
    // if the hook is not called, and the checks for more than 0 then fail.
    parsed.line.run.at_end = [&figures] { figures = app::measure_career_revenue(); };
    std::ostringstream out;
    ASSERT_EQ(app::run_career(parsed.line.run, *parsed.line.career, out), 0) << out.str();
    // Without this check a race that made no offers would pass the next one as 0 == 0.
    EXPECT_GT(figures.offers, 0);
    EXPECT_EQ(figures.offers_without_video, figures.offers);
    // count looks for the key without adding it, so the sum is 0 just when neither network has an
    // entry. The banner check below can use the index operator, since a missing entry reads as 0
    // and fails it.
    EXPECT_EQ(figures.impressions.count("network1 rewarded") + figures.impressions.count("network3 rewarded"),
              0u);
    EXPECT_GT(figures.impressions["network2 banner"], 0);
    EXPECT_GT(figures.revenue, 0.0);
    EXPECT_GT(figures.hours, 0.0);
}

// The monkey keeps every invariant, the reward contract with them, in each built-in world.
class MonkeyInWorld : public ::testing::TestWithParam<std::string> {};

TEST_P(MonkeyInWorld, KeepsTheRewardContract) {
    const test_support::TempFolder folder;
    app::RunOptions options;
    options.process.data_dir = folder.path();
    // A fixed seed, shared by the worlds, so that a failing run can be repeated.
    options.process.seed = 11;
    options.ad_world = app::find_ad_world(GetParam())->world;
    const app::MonkeyFigures figures = app::play_monkey(options, 1.5);
    EXPECT_FALSE(figures.stopped);
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(figures.faults.empty()) << figures.faults.front();
    // One choice for the first launch and one for each relaunch: 2 relaunches make 3. The world
    // given in the options must therefore hold across relaunches.
    EXPECT_EQ(figures.ad_worlds.at("chosen"), figures.relaunches + 1);
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so no-fill-10
// becomes no_fill_10.
INSTANTIATE_TEST_SUITE_P(Builtin, MonkeyInWorld, ::testing::ValuesIn(builtin_names()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
