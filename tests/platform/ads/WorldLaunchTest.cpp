#include "AdFixture.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// An offline launch has no network until its offline time has passed, then the local network.
TEST(WorldLaunch, AnOfflineLaunchComesOnlineAfterItsOfflineTime) {
    AdWorld world;
    world.offline_seconds = 2.0;
    AdFixture f(world);
    f.run(1.9);
    EXPECT_FALSE(f.platform().online());
    f.run(0.2);
    EXPECT_EQ(f.process->device().reachability.load(), 2);
}

// A viewer with a click rate clicks through that share of its shows, each drawn on its own; a rate of 0 never
// leaves the app.
TEST(WorldLaunch, AClickRateClicksThroughThatShareOfShows) {
    for (const double rate : {0.0, 0.3}) {
        AdFixture f;
        Viewer viewer;
        viewer.watch_seconds = 0.0;
        viewer.away_seconds = 0.0;
        viewer.click_rate = rate;
        constexpr int kShows = 200;
        int clicks = 0;
        for (int i = 0; i < kShows; ++i) {
            FullScreenShow::Script script;
            script.click = [&clicks] { ++clicks; };
            const auto show = f.platform().start_show(AdNetwork::Second, AdFormat::Interstitial, "u", viewer,
                                                      std::move(script));
            for (int frame = 0; frame < 20 && !show->ended(); ++frame) {
                f.frames(1);
            }
            ASSERT_TRUE(show->ended());
        }
        EXPECT_NEAR(clicks, rate * kShows, 0.1 * kShows) << rate;
        EXPECT_EQ(f.platform().journal().count(AdNetwork::First, "app to background"), clicks);
    }
}

} // namespace
} // namespace platform::testing
