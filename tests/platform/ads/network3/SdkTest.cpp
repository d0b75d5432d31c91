/*
 * Covers the third network's start, its loads and the data it reports with an impression. Loads
 * take no unit name, and the outcome arrives through signals that the fixture writes into one
 * list. A load made before init fails, whereas one made during the start is held until the start
 * is over. Showing an ad uses it up and sends one impression record, with or without a revenue.
 */
#include "../AdFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

struct ThirdNetwork : AdFixture {
    explicit ThirdNetwork(AdWorld world = {}) : AdFixture(std::move(world)), sdk(platform().network3()) {
        sdk.interstitial.ready.connect([this](const network3::AdDescription&) { events.push_back("ready"); });
        sdk.interstitial.load_failed.connect([this](const network3::Error& e) {
            events.push_back("load failed " + std::string(error_code_name(e.code)));
        });
        sdk.rewarded_video.available.connect(
            [this](const network3::AdDescription&) { events.push_back("available"); });
        sdk.rewarded_video.unavailable.connect([this] { events.push_back("unavailable"); });
    }
    network3::Sdk& sdk;
    std::vector<std::string> events;
};

TEST(ThirdNetwork, RequestsFailBeforeTheStartAndWaitForAStartUnderWay) {
    AdWorld world;
    // Makes the start slow enough for a load to be requested in the middle of it.
    world.network3.init.delay = 1.0;
    ThirdNetwork f(world);
    f.sdk.load_interstitial();
    f.sdk.load_rewarded_video();
    f.run(0.6);
    EXPECT_EQ(f.events, (std::vector<std::string>{"load failed NotInitialised", "unavailable"}));

    f.events.clear();
    f.sdk.check_integration();
    f.sdk.init("key");
    f.frames(2);
    f.sdk.load_interstitial(); // made while the start is under way: answered after it
    f.sdk.load_rewarded_video();
    // The 1.0 s start is over by now, yet nothing has arrived: a waiting load begins its own
    // latency only then. The answers fall within the next 0.3 s.
    f.run(1.3);
    EXPECT_TRUE(f.events.empty());
    f.run(0.3);
    EXPECT_EQ(f.events, (std::vector<std::string>{"ready", "available"}));
    EXPECT_TRUE(f.sdk.interstitial_ready());
    EXPECT_TRUE(f.sdk.rewarded_video_available());
}

TEST(ThirdNetwork, ImpressionDataCarriesTheRevenueOrNone) {
    // The second value is an empty optional, which means no revenue is known and is not the same
    // as 0.
    for (std::optional<double> revenue : {std::optional<double>(0.004), std::optional<double>()}) {
        AdWorld world;
        world.network3.formats[AdFormat::Interstitial].revenue = revenue;
        world.network3.formats[AdFormat::Interstitial].source = "agency";
        ThirdNetwork f(world);
        std::vector<network3::ImpressionData> data;
        f.sdk.impression_data.connect([&data](const network3::ImpressionData& d) { data.push_back(d); });
        f.sdk.init("key");
        f.run(0.6);
        f.sdk.load_interstitial();
        f.run(0.6);
        f.sdk.show_interstitial();
        f.sdk.notify_pause(true);
        f.frames(1);
        // Stops the test here when there is no record, since data[0] is read below.
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0].revenue, revenue);
        EXPECT_EQ(data[0].ad_network, "agency");
        EXPECT_EQ(data[0].ad_unit, "interstitial");
        // With no revenue the key stays in the raw JSON with the value null, so a reader of that
        // text finds it in both cases.
        EXPECT_NE(data[0].raw_data.find(revenue ? "\"revenue\":0.004" : "\"revenue\":null"),
                  std::string::npos)
            << data[0].raw_data;
        EXPECT_FALSE(f.sdk.interstitial_ready());
        EXPECT_EQ(f.platform().journal().count(AdNetwork::Third, "pause"), 1u);
    }
}

} // namespace
} // namespace platform::testing
