/*
 * Starts a scripted revenue SDK twice and checks when and in what order its callbacks arrive, and
 * that impressions are kept in the order recorded.
 */
#include "../ads/AdFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

TEST(RevenueSdk, StartCallbacksComeAfterTheDelayAndRecordsAreKeptInOrder) {
    AdWorld world;
    // Starts answer with init code 0 and attribution error 12 after 1.0 second, so 0.9 is too
    // early and 1.1 is enough.
    world.revenue = {0, 12, "", 1.0};
    AdFixture f(world);
    revenue::RevenueSdk& sdk = f.platform().revenue();
    std::vector<std::string> calls;
    revenue::RevenueConfig config;
    config.on_initialized = [&calls](int code) { calls.push_back("init " + std::to_string(code)); };
    config.on_attribution = [&calls](int error, const std::string&) {
        calls.push_back("attribution " + std::to_string(error));
    };
    sdk.prepare("app");
    sdk.start("app", config);
    // An empty app id still counts as a start and still calls back, but its init code is -1.
    sdk.start("", config);
    f.run(0.9);
    EXPECT_TRUE(calls.empty());
    f.run(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"init 0", "attribution 12", "init -1", "attribution 12"}));
    EXPECT_EQ(sdk.preparations(), 1);
    EXPECT_EQ(sdk.starts(), 2);

    const revenue::ImpressionRecord first{"a", "b", "", "unit", 0, 1.5, "EUR", true, {}, ""};
    const revenue::ImpressionRecord second{"c", "d", "", "unit2", 0, 2.1, "USD", true, {}, ""};
    sdk.record_impression(first);
    sdk.record_impression(second);
    EXPECT_EQ(sdk.impressions(), (std::vector<revenue::ImpressionRecord>{first, second}));
}

} // namespace
} // namespace platform::testing
