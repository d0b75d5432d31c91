/*
 * Runs the same simulated session several times and compares the complete journals. The seed
 * enters through the process options, since the world text sets none. Equal seeds must give equal
 * records, and a different seed must give different ones.
 */
#include "AdFixture.h"
#include "platform/ads/network1/FullScreenAd.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Rates strictly between 0 and 1 make the outcome depend on the random draws; with fixed outcomes,
// changing the seed might change nothing.
const char* kWorld = R"({
    "network1": {"formats": {"interstitial": {"fill": {"rate": 0.5}, "show_fails": {"rate": 0.3},
                                              "viewer": {"watch_seconds": 0.2}}}},
    "network2": {"formats": {"banner": {"fill": {"rate": 0.5}, "refresh": 1}}},
    "network3": {"formats": {"rewarded": {"fill": {"rate": 0.5}}}}
})";

// Thirty seconds of loads and shows on all three networks; what the journal holds at the end.
std::vector<AdRecord> run_once(std::uint64_t seed) {
    engine::Result<AdWorld> world = AdWorld::from_json(kWorld);
    EXPECT_TRUE(world) << world.error()->what;
    engine::ProcessOptions options;
    options.seed = seed;
    AdFixture f(*world, options);
    AdPlatform& ap = f.platform();
    ap.network1().initialize({});
    ap.network2().set_sdk_key("k");
    ap.network2().initialize();
    ap.network3().init("k");
    // Gives the networks time to start before the banner is created and the loads begin.
    f.run(0.6);
    ap.network2().create_banner("b", network2::Position::TopCentre);
    for (int i = 0; i < 30; ++i) {
        ap.network1().load_interstitial("i", {}, [](const std::shared_ptr<network1::FullScreenAd>& ad, auto) {
            // About half the loads miss, and a miss delivers no ad to show.
            if (ad) {
                ad->show();
            }
        });
        ap.network3().load_rewarded_video();
        f.run(1.0);
    }
    return ap.journal().records();
}

TEST(Reproducibility, TheSameSeedGivesTheSameRunAndAnotherSeedAnotherOne) {
    const std::vector<AdRecord> first = run_once(11);
    EXPECT_EQ(run_once(11), first);
    EXPECT_NE(run_once(12), first);
    // Two runs in which little happened could also match, so this makes sure the first one
    // contained fills, misses, failed shows and closed ads.
    for (const char* what : {"loaded", "load failed: Code 1: No fill.",
                             "failed to open: Code 6: The ad failed to display.", "closed"}) {
        EXPECT_NE(
            std::count_if(first.begin(), first.end(), [what](const AdRecord& r) { return r.what == what; }),
            0)
            << what;
    }
}

} // namespace
} // namespace platform::testing
