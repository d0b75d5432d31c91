/*
 * Starts each simulated network with a chosen outcome and checks when it becomes initialized and
 * what it reports. The cases run through one parameterized test, with helpers that hide the
 * different ways the networks are started. The first network answers each start through a
 * callback, with an empty status on failure, while the other two raise an event on success only.
 * Time is simulated, so the checks sit just before and just after the configured delay.
 */
#include "AdFixture.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace platform::testing {
namespace {

// One start to try, and whether the network should count as initialized once the delay has passed.
struct InitCase {
    AdNetwork network;
    InitOutcome outcome;
    bool with_key; // the second and third networks fail to start without one
    bool initialized;
};

// Lets gtest print a readable case instead of raw bytes when one fails.
std::ostream& operator<<(std::ostream& out, const InitCase& c) {
    return out << network_name(c.network) << " outcome " << static_cast<int>(c.outcome)
               << (c.with_key ? "" : " no key");
}

class InitOutcomes : public ::testing::TestWithParam<InitCase> {};

// Starts the network; records each completion it reports ("report", "none" or "event").
bool start(AdPlatform& ap, const InitCase& c, std::vector<std::string>& reports) {
    // The key matters to the second and third networks only; the first is started without one,
    // which is why its cases all set with_key.
    const std::string key = c.with_key ? "key" : "";
    try {
        switch (c.network) {
        case AdNetwork::First:
            // An empty status means the start failed, so it is recorded as "none" rather than
            // dropped.
            ap.network1().initialize([&reports](const std::optional<network1::InitReport>& status) {
                reports.push_back(status ? "report" : "none");
            });
            break;
        case AdNetwork::Second:
            // The handler is connected before the start so that no completion can be missed. Each
            // call of this helper adds another handler, so a later event would be recorded more
            // than once.
            ap.network2().on_initialized.connect([&reports] { reports.push_back("event"); });
            ap.network2().set_sdk_key(key);
            ap.network2().initialize();
            break;
        case AdNetwork::Third:
            ap.network3().init_completed.connect([&reports] { reports.push_back("event"); });
            ap.network3().init(key);
            break;
        }
    } catch (const std::runtime_error& e) {
        // The text is the message the test put into the network's init settings. An exception of
        // another type is not caught and fails the test.
        EXPECT_STREQ(e.what(), "boom");
        return true;
    }
    return false;
}

// Asks the network under test for its state, since each one is reached through its own accessor.
bool initialized(AdPlatform& ap, AdNetwork network) {
    switch (network) {
    case AdNetwork::First:
        return ap.network1().initialized();
    case AdNetwork::Second:
        return ap.network2().initialized();
    case AdNetwork::Third:
        return ap.network3().initialized();
    }
    return false;
}

TEST_P(InitOutcomes, CompleteAfterTheDelayFailOrThrow) {
    const InitCase& c = GetParam();
    AdWorld world;
    // Sets outcome, delay in seconds and message, before the fixture takes its copy of the world.
    world.network(c.network).init = {c.outcome, 1.0, "boom"};
    AdFixture f(world);
    std::vector<std::string> reports;

    const bool threw = start(f.platform(), c, reports);
    EXPECT_EQ(threw, c.outcome == InitOutcome::Throw);
    // The delay is 1.0 s: at 0.9 s nothing may have happened yet, and the further 0.2 s reaches
    // 1.1 s, just past it.
    f.run(0.9);
    EXPECT_FALSE(initialized(f.platform(), c.network));
    EXPECT_TRUE(reports.empty());
    f.run(0.2);
    EXPECT_EQ(initialized(f.platform(), c.network), c.initialized);

    std::vector<std::string> expected;
    // The first network reports a failure too, unless the start threw; the others stay silent
    // unless they succeed.
    if (c.network == AdNetwork::First && !threw) {
        expected.push_back(c.initialized ? "report" : "none");
    } else if (c.initialized) {
        expected.push_back("event");
    }
    EXPECT_EQ(reports, expected);

    // The networks that report by event do not report a second start.
    if (!threw && c.network != AdNetwork::First) {
        // This connects a second handler, so even one repeated event would add two entries. The
        // 1.5 s that follow outlast the 1.0 s delay, so a late report would be seen as well.
        start(f.platform(), c, reports);
        f.run(1.5);
        EXPECT_EQ(reports, expected);
    }
}

// Turns a case into a test name from the network, the outcome and the missing key; without that
// last part, the two "completes" cases of a network would clash.
std::string init_case_name(const InitCase& c) {
    const char* outcome = c.outcome == InitOutcome::Complete ? "completes"
                          : c.outcome == InitOutcome::Fail   ? "fails"
                                                             : "throws";
    return test_support::test_name(std::string(network_name(c.network)) + " " + outcome +
                                   (c.with_key ? "" : " without key"));
}

// A missing key turns a configured Complete into a failed start, so those cases expect initialized
// to be false.
INSTANTIATE_TEST_SUITE_P(Cases, InitOutcomes,
                         ::testing::Values(InitCase{AdNetwork::First, InitOutcome::Complete, true, true},
                                           InitCase{AdNetwork::First, InitOutcome::Fail, true, false},
                                           InitCase{AdNetwork::First, InitOutcome::Throw, true, false},
                                           InitCase{AdNetwork::Second, InitOutcome::Complete, true, true},
                                           InitCase{AdNetwork::Second, InitOutcome::Complete, false, false},
                                           InitCase{AdNetwork::Second, InitOutcome::Fail, true, false},
                                           InitCase{AdNetwork::Second, InitOutcome::Throw, true, false},
                                           InitCase{AdNetwork::Third, InitOutcome::Complete, true, true},
                                           InitCase{AdNetwork::Third, InitOutcome::Complete, false, false},
                                           InitCase{AdNetwork::Third, InitOutcome::Fail, true, false},
                                           InitCase{AdNetwork::Third, InitOutcome::Throw, true, false}),
                         [](const auto& info) { return init_case_name(info.param); });

// Three starts in a row: the first fails, the second succeeds, and the third, on a network already
// initialized, still reports.
TEST(Init, FirstNetworkStartedAgainReportsAgainAndAFailedStartCanBeRetried) {
    AdWorld world;
    world.network1.init = {InitOutcome::Fail, 0.5, ""};
    AdFixture f(world);
    std::vector<std::string> reports;
    auto record = [&reports](const std::optional<network1::InitReport>& status) {
        reports.push_back(status ? "report" : "none");
    };
    f.platform().network1().initialize(record);
    f.run(1.0);
    // The fixture holds its own copy of the settings, so the change has to go through the
    // platform; editing the local world here would have no effect.
    f.platform().world().network1.init.outcome = InitOutcome::Complete;
    f.platform().network1().initialize(record);
    f.run(1.0);
    f.platform().network1().initialize(record);
    f.run(1.0);
    EXPECT_EQ(reports, (std::vector<std::string>{"none", "report", "report"}));
    EXPECT_TRUE(f.platform().network1().initialized());
}

} // namespace
} // namespace platform::testing
