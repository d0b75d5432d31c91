/*
 * Starts the app in-process and judges each launch by its exit code and printed text. Each test
 * gets one temporary data folder, which all its launches share, so a later launch reads what an
 * earlier one left there. Order therefore matters: the first launch of a test finds an empty
 * folder, and the checks on the next one depend on it. The folder goes when the fixture is
 * destroyed.
 */
#include "app/Runner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

struct Launch {
    int exit_code;
    std::string output;

    bool says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

class LaunchFlow : public ::testing::Test {
protected:
    LaunchFlow() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-flow-XXXXXX").string();
        data_dir_ = ::mkdtemp(pattern.data());
    }
    ~LaunchFlow() override { std::filesystem::remove_all(data_dir_); }

    Launch launch(bool accept = true, bool verbose = false) {
        app::RunOptions options;
        options.process.data_dir = data_dir_;
        options.player.accept_privacy = accept;
        options.verbose = verbose;
        options.max_seconds = 60;
        std::ostringstream out;
        const int code = app::run(options, out);
        return {code, out.str()};
    }

    std::filesystem::path data_dir_;
};

TEST_F(LaunchFlow, FirstLaunchGoesThroughThePrivacyGateAndARelaunchRestoresTheSave) {
    const Launch first = launch(true, true);
    EXPECT_EQ(first.exit_code, 0) << first.output;
    EXPECT_TRUE(first.says("[error] File Velmora.dat Not Found!"));
    EXPECT_TRUE(first.says("[log] Received Registration Token: (not logged)"));
    // Micros are millionths, so 0.0015 USD is 1500 of them. The match stops at the bracket and
    // leaves the rest of the line unchecked.
    EXPECT_TRUE(first.says("[ad network1] paid 0.0015 USD (")) << "micros read in currency units";
    EXPECT_TRUE(first.says("[event] ad_impression"));
    // one line per ad step and per event: the SDK's record, not also the ad layer's narration of it
    EXPECT_TRUE(first.says("[ad network1] load interstitial"));
    EXPECT_FALSE(first.says("Requesting Interstitial ad."));
    EXPECT_FALSE(first.says("Logging an Event: "));
    EXPECT_TRUE(first.says("[scene] MainMenu (build index 1)"));
    EXPECT_TRUE(first.says("velmora: coins 0"));
    EXPECT_TRUE(std::filesystem::exists(data_dir_ / "Velmora.dat"));

    const Launch second = launch();
    EXPECT_EQ(second.exit_code, 0) << second.output;
    EXPECT_FALSE(second.says("Not Found"));
    EXPECT_FALSE(second.says("[log]")) << "the game's log is for --verbose";
    EXPECT_FALSE(second.says("[ad network")) << "ad steps are for --verbose";
    EXPECT_TRUE(second.says("[ad] interstitial shown by network1, paid 0.0015 USD"));
    EXPECT_TRUE(second.says("[coins] 0\n"));
    // Each search resumes one character past the last hit, so the loop moves on and ends at npos.
    std::size_t coin_lines = 0;
    for (std::size_t at = second.output.find("[coins]"); at != std::string::npos;
         at = second.output.find("[coins]", at + 1)) {
        ++coin_lines;
    }
    EXPECT_EQ(coin_lines, 1u) << "the balance is shown once, then each change";
    EXPECT_TRUE(second.says("reached scene \"MainMenu\""));
}

TEST_F(LaunchFlow, TheNoticeComesBackUntilAccepted) {
    const Launch closed = launch(false);
    EXPECT_EQ(closed.exit_code, 0) << closed.output;
    // The missing-save error shows in a verbose first launch; this one is not verbose.
    EXPECT_FALSE(closed.says("[error]")) << "a first launch does not open with the game's own error line";
    EXPECT_TRUE(closed.says("[player] closes the privacy notice"));
    EXPECT_TRUE(closed.says("[scene] MainMenu"));

    // Closing the notice stored no consent, so this second launch asks again; the third must not.
    EXPECT_TRUE(launch(true).says("[player] accepts the privacy notice"));
    const Launch after = launch(true);
    EXPECT_FALSE(after.says("privacy notice"));
    EXPECT_TRUE(after.says("[scene] MainMenu"));
}

} // namespace
