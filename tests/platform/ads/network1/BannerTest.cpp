/*
 * Drives one medium-rectangle banner through load, show, hide, tap and destroy on simulated time
 * and compares the exact order of the events it raises. The fixture starts the network, creates
 * the view and turns its signals into strings in one list, so a test checks a whole history
 * instead of single flags. A test fills in its AdWorld first, because the fixture's constructor
 * already starts the network from it.
 */
#include "platform/ads/network1/Banner.h"

#include "../AdFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using network1::Banner;
using network1::BannerPosition;
using network1::BannerSize;

struct BannerFixture : AdFixture {
    explicit BannerFixture(AdWorld world = {}) : AdFixture(std::move(world)) {
        platform().network1().initialize({});
        // Gives the start time to finish, so that the waits in the tests are counted from the load
        // and not from the start.
        run(0.6);
        view = platform().network1().create_banner("b", BannerSize::medium_rectangle(),
                                                   BannerPosition::TopRight);
        // The handlers capture this, so the fixture has to stay where it was built; a copy would
        // leave them writing to the old object.
        view->on_loaded.connect([this] { events.push_back("loaded"); });
        view->on_load_failed.connect(
            [this](const network1::SdkError& e) { events.push_back("failed " + e.text()); });
        view->on_impression.connect([this] { events.push_back("impression"); });
        view->on_paid.connect([this](const network1::PaidValue& v) {
            events.push_back("paid " + std::to_string(v.micros) + " " + v.currency);
        });
        view->on_clicked.connect([this] { events.push_back("clicked"); });
        view->on_opened.connect([this] { events.push_back("opened"); });
        view->on_closed.connect([this] { events.push_back("closed"); });
        // This signal belongs to the network, not to the view. Sharing the list shows where
        // leaving the app falls between opened and closed.
        platform().network1().app_state_changed.connect([this](network1::AppPhase phase) {
            events.push_back(phase == network1::AppPhase::Background ? "background" : "foreground");
        });
    }
    std::shared_ptr<Banner> view;
    std::vector<std::string> events;
};

TEST(FirstNetworkBanner, EachLoadedAdPaysOnceWhenSeen) {
    AdWorld world;
    world.network1.formats[AdFormat::Mrec].currency = "EUR";
    BannerFixture f(world);
    EXPECT_TRUE(f.view->visible());
    EXPECT_EQ(f.view->position(), BannerPosition::TopRight);
    f.view->load({});
    f.run(0.6);
    EXPECT_EQ(f.events, (std::vector<std::string>{"loaded", "impression", "paid 1500 EUR"}));
    EXPECT_TRUE(f.view->loaded());

    f.events.clear();
    f.view->hide();
    f.view->load({}); // a retry brings a new ad into the same view, unseen while hidden
    f.run(0.6);
    f.view->show();
    f.view->set_position(BannerPosition::Bottom);
    f.frames(1);
    // The ad has been seen by now, so showing it again must add no second impression or payment.
    f.view->show();
    f.frames(1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"loaded", "impression", "paid 1500 EUR"}));
    EXPECT_EQ(f.view->position(), BannerPosition::Bottom);

    f.view->destroy();
    f.view->load({});
    f.run(1.0);
    EXPECT_FALSE(f.view->visible());
    // The three events are those from before destroy: the load made on the destroyed view adds
    // neither a success nor a failure.
    EXPECT_EQ(f.events.size(), 3u);
}

TEST(FirstNetworkBanner, AFailedLoadClearsTheLoadedStateAndATapLeavesAndReturns) {
    AdWorld world;
    // The first load fills and the second does not, so the failure meets a view that already holds
    // an ad.
    world.network1.formats[AdFormat::Mrec].fill = Draw::of({true, false});
    world.network1.formats[AdFormat::Mrec].viewer.away_seconds = 1.0;
    BannerFixture f(world);
    f.view->load({});
    f.run(0.6);
    f.view->tap();
    // Longer than the 1.0 s the viewer stays away, so the return and the close are in the list
    // before the next load.
    f.run(1.2);
    f.view->load({});
    f.run(0.6);
    EXPECT_EQ(f.events,
              (std::vector<std::string>{"loaded", "impression", "paid 1500 USD", "clicked", "opened",
                                        "background", "foreground", "closed", "failed Code 1: No fill."}));
    EXPECT_FALSE(f.view->loaded());
    EXPECT_EQ(f.view->response_info(), "no response");
}

TEST(FirstNetworkBanner, PositionCodesFromOutsideAreChecked) {
    EXPECT_EQ(network1::banner_position(3), BannerPosition::TopRight);
    EXPECT_EQ(network1::banner_position(6), BannerPosition::Centre);
    // 6 is the last code the first network accepts, while the second goes up to 8. A code outside
    // the range gives an empty result.
    EXPECT_FALSE(network1::banner_position(7));
    EXPECT_FALSE(network1::banner_position(-1));
    EXPECT_EQ(network2::position(8), network2::Position::BottomRight);
    EXPECT_FALSE(network2::position(9));
}

} // namespace
} // namespace platform::testing
