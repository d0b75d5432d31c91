/*
 * Checks which runner command lines are accepted and which are refused, each test working in a
 * fresh temporary folder. The fixture's parse() puts the program name and --data-dir before a
 * test's words, runs the real parser through test_support::parse_args and returns the exit code
 * with the stderr text. An accepted line is also kept in line_, so a test asserts code 0 first and
 * reads the fields after. Refusals are compared with the whole printed text, so rewording a
 * message in the parser means changing it here too.
 */
#include "app/Options.h"

#include "tests/app/ParseArgs.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class Options : public ::testing::Test {
protected:
    Options() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-options-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so the pattern has to be a mutable
        // string.
        folder_ = ::mkdtemp(pattern.data());
    }
    ~Options() override {
        // The data folder test takes away write permission, and without it the folder's entries
        // could not be deleted, so the owner's rights come back first.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }

    // The exit code when refused (0 when accepted) and what was printed to stderr.
    std::pair<int, std::string> parse(std::vector<std::string> args, const std::string& data_dir = {}) {
        // The folder comes before the test's own words, and an empty data_dir stands for the
        // fixture's folder.
        args.insert(args.begin(), {"velmora", "--data-dir", data_dir.empty() ? folder_.string() : data_dir});
        std::ostringstream out, err;
        auto parsed = test_support::parse_args(args, out, err);
        if (const auto* line = std::get_if<app::CommandLine>(&parsed)) {
            // Set on acceptance alone: after a refusal line_ still holds the last accepted line.
            line_ = *line;
            return {0, err.str()};
        }
        return {std::get<int>(parsed), err.str()};
    }

    std::filesystem::path folder_;
    app::CommandLine line_;
};

struct Refusal {
    std::vector<std::string> args;
    std::string message; // the whole line after "velmora: "
};

TEST_F(Options, RefusesWithOneShortLineBeforeTheGameStarts) {
    // The values probe the edges: 0 lies outside a range that is open at 0, 1e400 is too large for
    // a double, and 99999999999999999999 does not fit in 64 bits.
    const std::vector<Refusal> refusals{
        {{"--seconds", "nan"}, "--seconds: expected a number above 0 and at most 1e+07, got nan"},
        {{"--seconds", "0"}, "--seconds: expected a number above 0 and at most 1e+07, got 0"},
        {{"--frame-time", "nan"}, "--frame-time: expected a number from 0.001 to 1, got nan"},
        {{"--frame-time", "1e-300"}, "--frame-time: expected a number from 0.001 to 1, got 1e-300"},
        {{"--frame-time", "2"}, "--frame-time: expected a number from 0.001 to 1, got 2"},
        {{"--frame-time", "inf"}, "--frame-time: expected a number from 0.001 to 1, got inf"},
        {{"--ram", "1e400"}, "--ram: expected a whole number from 0 to 1048576, got 1e400"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got -1"},
        {{"--frames", "99999999999999999999"},
         "--frames: expected a whole number from 1 to 2147483647, got 99999999999999999999"},
        {{"--reachability", "3"}, "--reachability: expected a whole number from 0 to 2, got 3"},
        {{"--until", "NoSuchScene"},
         "--until: no scene \"NoSuchScene\" in the build (Loading, MainMenu, Classic_Mode, New_Mode, Grage1, "
         "Level1)"},
        {{"--monkey", "-5"}, "--monkey: expected a number above 0 and at most 1e+06, got -5"},
    };
    for (const Refusal& refusal : refusals) {
        const auto [code, err] = parse(refusal.args);
        EXPECT_EQ(code, app::kUsageError) << refusal.args[0];
        // Equality, not a search: a second line or a repeated message would fail as well.
        EXPECT_EQ(err, "velmora: " + refusal.message + " (see --help)\n");
    }
}

TEST_F(Options, AnEmptyAssignmentEndsAtItsEqualsSign) {
    // An empty value after the equals sign is still a value, so --seconds is read as the next
    // option and not taken as the scene's name.
    ASSERT_EQ(parse({"--until=", "--seconds", "5"}).first, 0);
    EXPECT_EQ(line_.run.until_scene, "");
    EXPECT_EQ(line_.run.max_seconds, 5.0);

    // 18446744073709551615 is 2^64 - 1, the largest seed allowed; a detour through a double or a
    // signed type would change it.
    ASSERT_EQ(parse({"--until=Grage1", "--seed", "18446744073709551615"}).first, 0);
    EXPECT_EQ(line_.run.until_scene, "Grage1");
    EXPECT_EQ(line_.run.process.seed, 18446744073709551615ULL);
}

TEST_F(Options, AWindowOrGalleryShowsAReleaseBuildUnlessAskedOtherwise) {
    using engine::BuildKind;
    // With no --build, a window or a gallery gives Release and a plain run Debug; a --build on the
    // line wins in both directions.
    const struct {
        std::vector<std::string> args;
        BuildKind build;
    } cases[] = {
        {{}, BuildKind::Debug},
        {{"--window"}, BuildKind::Release},
        {{"--gallery", "pictures"}, BuildKind::Release},
        {{"--window", "--build", "debug"}, BuildKind::Debug},
        {{"--gallery", "pictures", "--build", "debug"}, BuildKind::Debug},
        {{"--build", "release"}, BuildKind::Release},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(parse(c.args).first, 0);
        EXPECT_EQ(line_.run.process.build, c.build) << ::testing::PrintToString(c.args);
    }
}

TEST_F(Options, AnUnusableDataFolderIsRefusedOnceWithTheReason) {
    const std::filesystem::path file = folder_ / "a-file";
    std::ofstream(file) << "x";
    EXPECT_EQ(
        parse({}, file.string()),
        std::make_pair(app::kUsageError, "velmora: data folder " + file.string() +
                                             " is unusable: it is a file, not a folder (see --help)\n"));
    // The parent of this path is a regular file, so making the folder fails with the system's "Not
    // a directory".
    EXPECT_EQ(parse({}, (file / "below").string()).second,
              "velmora: data folder " + (file / "below").string() +
                  " is unusable: it cannot be made (Not a directory) (see --help)\n");

    // A folder that does not exist yet is no error: it is made during parsing and left empty.
    EXPECT_EQ(parse({}, (folder_ / "new").string()).first, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "new"));
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "new")) << "the write probe is removed";

    // Permission bits do not stop root, so the refusal below could not happen; the checks above
    // have already run by then.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    ::chmod(folder_.c_str(), 0500);
    // Mode 0500 lets the owner list and enter the folder but not write in it.
    EXPECT_EQ(parse({}).second, "velmora: data folder " + folder_.string() +
                                    " is unusable: it cannot be written (Permission denied) (see --help)\n");
}

} // namespace
