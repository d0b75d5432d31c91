/*
 * Checks how a full-screen load ends: with an ad, with an error or with neither, and exactly when.
 * Each case describes the state of the start, the connection and the fill. The test builds the
 * world from it, requests one interstitial and looks just before and just after the expected
 * moment. A separate test stops scaled time to show that answers still arrive.
 */
#include "../AdFixture.h"
#include "platform/ads/network1/FullScreenAd.h"

#include <gtest/gtest.h>
#include <utility>

namespace platform::testing {
namespace {

using network1::FullScreenAd;
using network1::LoadRequest;
using network1::SdkError;

// How far the start has come when the load is requested: not asked for, finished, or still running
// and due to succeed or fail.
enum class Start { Never, Done, PendingThenComplete, PendingThenFail };

struct LoadCase {
    const char* name;
    Start start;
    bool online;
    Draw fill;
    // On a miss the completion gets a null ad and no error, so a caller cannot take the lack of an
    // error to mean that there is an ad.
    bool empty_on_miss;
    int error_code;      // 0: no error
    bool ad;             // the completion brings an ad
    double answer_after; // seconds from the request
};

// Lets the test framework print a case by its name when a check fails, instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.name;
}

class FirstNetworkLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(FirstNetworkLoad, CompletesWithAnAdAnErrorOrNeither) {
    const LoadCase& c = GetParam();
    AdWorld world;
    world.network1.init = {c.start == Start::PendingThenFail ? InitOutcome::Fail : InitOutcome::Complete, 1.0,
                           ""};
    AdRule& rule = world.network1.formats[AdFormat::Interstitial];
    rule.fill = c.fill;
    rule.empty_on_miss = c.empty_on_miss;
    rule.latency = 0.5;
    AdFixture f(world);
    network1::Sdk& sdk = f.platform().network1();
    if (c.start != Start::Never) {
        sdk.initialize({});
    }
    if (c.start == Start::Done) {
        // The start takes 1.0 s. Waiting it out means that only the load's own latency is left to
        // measure.
        f.run(1.1);
    }
    if (!c.online) {
        engine::Device::set_internetReachability(engine::Reachability::None);
    }

    int completions = 0;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<SdkError> error;
    sdk.load_interstitial("unit-1", LoadRequest{},
                          [&](std::shared_ptr<FullScreenAd> a, std::optional<SdkError> e) {
                              ++completions;
                              ad = std::move(a);
                              error = std::move(e);
                          });
    // Brackets the answer to within 0.05 s on either side: for 0.5 there must be none at 0.45 and
    // one by 0.55.
    f.run(c.answer_after - 0.05);
    EXPECT_EQ(completions, 0) << "answered early";
    f.run(0.1);
    // Stops the test if there was no answer or more than one, since the values below would then
    // mean nothing.
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(ad != nullptr, c.ad);
    // An absent error is mapped to 0, the value the table uses for none.
    EXPECT_EQ(error ? error->code : 0, c.error_code);
    if (ad) {
        EXPECT_EQ(ad->unit_id(), "unit-1");
        EXPECT_EQ(ad->format(), AdFormat::Interstitial);
        EXPECT_TRUE(ad->can_show());
        EXPECT_FALSE(ad->response_info().empty());
    }
}

constexpr int kNoFill = static_cast<int>(AdErrorCode::NoFill);
constexpr int kOffline = static_cast<int>(AdErrorCode::NetworkError);
constexpr int kNotStarted = static_cast<int>(AdErrorCode::NotInitialised);

// A load made during the start waits for it and then takes its own latency: 1.0 + 0.5 = 1.5. The
// same holds when the start fails. With no start at all, the error still comes after 0.5 and not
// within the call.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstNetworkLoad,
    ::testing::Values(LoadCase{"fills", Start::Done, true, Draw::always(), false, 0, true, 0.5},
                      LoadCase{"no_fill", Start::Done, true, Draw::never(), false, kNoFill, false, 0.5},
                      LoadCase{"neither", Start::Done, true, Draw::never(), true, 0, false, 0.5},
                      LoadCase{"offline", Start::Done, false, Draw::always(), false, kOffline, false, 0.5},
                      LoadCase{"never_started", Start::Never, true, Draw::always(), false, kNotStarted, false,
                               0.5},
                      LoadCase{"answered_after_the_start", Start::PendingThenComplete, true, Draw::always(),
                               false, 0, true, 1.5},
                      LoadCase{"start_fails", Start::PendingThenFail, true, Draw::always(), false,
                               kNotStarted, false, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstNetworkLoadTiming, AnswersWaitOnTheUnscaledClockOnlyAndTheErrorReadsAsText) {
    AdWorld world;
    world.network1.formats[AdFormat::Rewarded].fill = Draw::never();
    world.network1.formats[AdFormat::Rewarded].latency = 1.0;
    AdFixture f(world);
    f.platform().network1().initialize({});
    f.run(0.6);
    // Stops the scaled clock after the start is over, so an answer that depended on it would never
    // come.
    engine::Time::set_timeScale(0.0f);
    std::optional<SdkError> error;
    f.platform().network1().load_rewarded("r", {},
                                          [&](auto, std::optional<SdkError> e) { error = std::move(e); });
    f.run(1.05);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "Code 1: No fill.");
    // The journal entries for this unit hold the request and then the failure, with the same text
    // the caller gets.
    EXPECT_EQ(f.whats(AdNetwork::First, "r"),
              (std::vector<std::string>{"load rewarded", "load failed: Code 1: No fill."}));
}

} // namespace
} // namespace platform::testing
