/*
 * Exercises the second network, where ads are addressed by unit name and all units of a format
 * share one set of events. The banner tests follow refreshing, hiding, tapping and destroying over
 * many simulated seconds; the app-open test follows one ad from load to close and then a failed
 * load. The fixture records banner events only, so tests of other formats connect their own lists.
 * Their worlds must be complete before the fixture is built, as it normally starts the network at
 * once.
 */
#include "../AdFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using network2::Position;

struct SecondNetwork : AdFixture {
    // The base is built first, so platform() can already be used to bind sdk. Passing false for
    // start leaves out both the key and the start, for tests of a network that is not running.
    explicit SecondNetwork(AdWorld world, bool start = true)
        : AdFixture(std::move(world)), sdk(platform().network2()) {
        auto& b = sdk.banner_events;
        b.loaded.connect([this](const std::string& unit) { events.push_back(unit + " loaded"); });
        b.load_failed.connect([this](const std::string& unit, const network2::Failure& failure) {
            events.push_back(unit + " failed " + std::string(failure.code_name()));
        });
        b.clicked.connect([this](const std::string& unit) { events.push_back(unit + " clicked"); });
        // Writes both the unit given by the event and the one inside the details, so a mismatch
        // between them would show in the text.
        b.revenue_paid.connect([this](const std::string& unit, const network2::AdDetails& d) {
            events.push_back(unit + " paid " + d.ad_unit_id + " " + d.ad_format + " " +
                             number_text(d.revenue));
        });
        if (start) {
            sdk.set_sdk_key("key");
            sdk.initialize();
            run(0.6);
        }
    }
    network2::Sdk& sdk;
    std::vector<std::string> events;
};

TEST(SecondNetworkBanners, UnitsShareEventsKeepRefreshingAndPayOncePerAdSeen) {
    AdWorld world;
    AdRule banners;
    banners.latency = 0.5;
    banners.refresh_seconds = 10.0;
    banners.revenue = 0.0021;
    world.network2.formats[AdFormat::Banner] = banners;
    AdRule never = banners;
    never.fill = Draw::never();
    // A rule for a unit takes precedence over the one for its format: b never fills, while a still
    // follows the banner rule.
    world.network2.units["b"] = never;
    SecondNetwork f(world);

    f.sdk.create_banner("a", Position::TopRight);
    f.sdk.create_banner("b", Position::BottomCentre);
    f.sdk.set_banner_option("a", "adaptive_banner", "false");
    f.sdk.hide_banner("b");
    f.run(0.6);
    // Both answers come after 0.5 s. Hiding b does not hold back its failure.
    EXPECT_EQ(f.events, (std::vector<std::string>{"a loaded", "a paid a banner 0.0021", "b failed NoFill"}));

    f.events.clear();
    f.sdk.hide_banner("a");
    // Covers one 10 s interval plus the 0.5 s latency but not a second interval, so each unit
    // reports just once.
    f.run(10.5); // the refresh brings a new ad into each unit, unseen while hidden
    EXPECT_EQ(f.events, (std::vector<std::string>{"a loaded", "b failed NoFill"}));
    f.sdk.show_banner("a");
    f.sdk.move_banner("a", Position::TopCentre);
    f.frames(1);
    EXPECT_EQ(f.events.back(), "a paid a banner 0.0021");

    const auto a = f.sdk.banner("a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->visible && a->loaded);
    EXPECT_EQ(a->position, Position::TopCentre);
    EXPECT_EQ(a->extras.at("adaptive_banner"), "false");
    EXPECT_FALSE(f.sdk.banner("b")->loaded);

    f.sdk.tap("b"); // not loaded: nothing to tap
    f.sdk.tap("a");
    // Long enough for the trip out of the app and back, yet too short for another refresh, which
    // would put an event after the click.
    f.run(4.0);
    EXPECT_EQ(f.events.back(), "a clicked");
    // The first network records the trip although the ad belongs to the second. A count of one
    // also confirms that the tap on b did not leave the app.
    EXPECT_EQ(f.platform().journal().count(AdNetwork::First, "app to background"), 1u);
    EXPECT_EQ(f.platform().journal().count(AdNetwork::First, "app to foreground"), 1u);

    f.events.clear();
    f.sdk.destroy_banner("a");
    f.sdk.destroy_banner("b");
    // More than two refresh intervals, so a refresh left running after destroy would show up.
    f.run(25.0);
    EXPECT_TRUE(f.events.empty());
    EXPECT_FALSE(f.sdk.banner("a"));
    f.sdk.show_banner("a");
    EXPECT_EQ(f.platform().journal().count(AdNetwork::Second, "show ignored: no such unit"), 1u);
}

TEST(SecondNetworkBanners, UnitsOfANetworkThatIsNotStartedFailToLoad) {
    AdWorld world;
    world.network2.formats[AdFormat::Mrec].refresh_seconds = 5.0;
    SecondNetwork f(world, false);
    std::vector<std::string> mrec;
    f.sdk.mrec_events.load_failed.connect([&mrec](const std::string& unit, const network2::Failure& failure) {
        mrec.push_back(unit + " " + std::string(failure.code_name()));
    });
    f.sdk.create_mrec("m", Position::TopRight);
    // Room for the first failure and for one more after the 5 s interval: a failed load does not
    // stop the refreshing.
    f.run(6.0);
    EXPECT_EQ(mrec, (std::vector<std::string>{"m NotInitialised", "m NotInitialised"}));
    EXPECT_TRUE(f.events.empty()); // the banner events are another set
}

TEST(SecondNetworkAppOpen, LoadsOnceShowsOnceAndReportsAFailedLoad) {
    AdWorld world;
    // One draw for each load: the first fills and the second does not.
    world.network2.formats[AdFormat::AppOpen].fill = Draw::of({true, false});
    SecondNetwork f(world);
    std::vector<std::string> events;
    auto& e = f.sdk.app_open_events;
    e.loaded.connect([&events](const std::string& u) { events.push_back("loaded " + u); });
    e.load_failed.connect([&events](const std::string& u, const network2::Failure& x) {
        events.push_back("load failed " + u + " " + std::string(x.code_name()));
    });
    e.display_failed.connect([&events](const std::string& u, const network2::Failure& x) {
        events.push_back("display failed " + u + " " + std::string(x.code_name()));
    });
    e.hidden.connect([&events](const std::string& u) { events.push_back("hidden " + u); });

    f.sdk.load_app_open("ao");
    f.run(0.6);
    EXPECT_TRUE(f.sdk.app_open_ready("ao"));
    f.sdk.show_app_open("ao");
    // The ad is used up as soon as it is shown, not when it closes. The second show therefore
    // fails while the first ad is still up, and its failure comes before "hidden" in the list.
    EXPECT_FALSE(f.sdk.app_open_ready("ao"));
    f.sdk.show_app_open("ao");
    // Lets the ad on screen close before the next load, so "hidden" comes before the load failure.
    f.run(6.0);
    f.sdk.load_app_open("ao");
    f.run(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded ao", "display failed ao AdNotReady", "hidden ao",
                                                "load failed ao NoFill"}));
}

} // namespace
} // namespace platform::testing
