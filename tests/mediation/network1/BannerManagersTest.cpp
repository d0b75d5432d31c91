/*
 * Exercises the first network's three banner managers, and the RAM check in front of all its ad
 * requests, against a simulated network. Tests change fill, RAM and reachability while the
 * managers run, then read the journal, the banner view and the pending retry. The back-off test
 * reaches the managers through a table of functions, because their request, view and loaded
 * members have different names. The later tests follow the rectangle from a hidden load through
 * show and hide to its destruction.
 */
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/AppOpenFailOver_AdManager.h"
#include "mediation/network1/AppOpen_AdManager.h"
#include "mediation/network1/BannerAdaptive_AdManager.h"
#include "mediation/network1/BannerNormal_AdManager.h"
#include "mediation/network1/InterstitialFailOver_AdManager.h"
#include "mediation/network1/Interstitial_AdManager.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network1/RewardedFailOver_AdManager.h"
#include "mediation/network1/RewardedInterstitial_AdManager.h"
#include "mediation/network1/Rewarded_AdManager.h"
#include "platform/ads/network1/Banner.h"
#include "tests/mediation/network1/Network1TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::AdNetwork;
using platform::Draw;
using platform::network1::BannerPosition;

// The members are functions rather than references because the table is built before any fixture
// exists. Each one looks up the current Instance when called, so call them only after start().
struct BannerCase {
    const char* name;
    const char* unit;
    // This is the name of the method that the manager schedules for its retry, which is how the
    // pending call is found.
    const char* retry;
    std::function<FirstNetworkBanner&()> manager;
    std::function<void()> request;
    std::function<FirstNetworkBanner::View()> view;
    std::function<bool()> loaded;
};

const BannerCase banner_cases[] = {
    {"standard", "n1-banner", "RequestBannerAd",
     []() -> FirstNetworkBanner& { return *BannerNormal_AdManager::statics.Instance; },
     [] { BannerNormal_AdManager::statics.Instance->RequestBannerAd(); },
     [] { return BannerNormal_AdManager::statics.Instance->bannerView; },
     [] { return BannerNormal_AdManager::statics.Instance->isBannerAdLoaded; }},
    {"adaptive", "n1-adaptive", "RequestBannerAd",
     []() -> FirstNetworkBanner& { return *BannerAdaptive_AdManager::statics.Instance; },
     [] { BannerAdaptive_AdManager::statics.Instance->RequestBannerAd(); },
     [] { return BannerAdaptive_AdManager::statics.Instance->bannerView; },
     [] { return BannerAdaptive_AdManager::statics.Instance->isBannerAdLoaded; }},
    {"rectangle", "n1-mrec", "RequestRectBannerAd",
     []() -> FirstNetworkBanner& { return *RectBanner_AdManager::statics.Instance; },
     [] { RectBanner_AdManager::statics.Instance->RequestRectBannerAd(); },
     [] { return RectBanner_AdManager::statics.Instance->bannerViewRect; },
     [] { return RectBanner_AdManager::statics.Instance->isRectBannerAdLoaded; }},
};

// A started first network, the rectangle requested too (the hub requests it only with the menu ads).
void start(adtest::AdFixture& f) {
    f.start();
    f.run(2.0);
    RectBanner_AdManager::statics.Instance->RequestRectBannerAd();
    // Gives the request time to end either way: loaded and hidden, or failed with the view still
    // in place.
    f.run(1.0);
}

// Failed loads retry after 2, 4, ... 64, 64 s into the same view; a successful load brings 2 s back.
TEST(FirstNetworkBanner, FailedLoadsBackOffOverSevenFailuresAndReset) {
    // The delay doubles with each failure, from 2 s up to 64 s at the sixth, and the seventh stays
    // at that limit.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (const BannerCase& c : banner_cases) {
        SCOPED_TRACE(c.name);
        adtest::AdFixture f{n1test::release()};
        f.start();
        f.run(2.0);
        // Fill is switched off only after start-up, so the failures counted here begin with the
        // request below.
        f.ads().world().network1.units[c.unit].fill = Draw::never();
        // Only the first attempt is made by hand; each later failure comes from the retry that the
        // previous one scheduled.
        c.request();
        for (double seconds : expected) {
            EXPECT_NEAR(n1test::retry_delay_of(f, c.manager(), c.retry), seconds, 0.05);
        }
        f.ads().world().network1.units[c.unit].fill = Draw::always();
        // The retry pending at this point waits 64 s, so the limit of 70 s leaves room for it to
        // run and load.
        ASSERT_TRUE(n1test::run_until(f, c.loaded, 70));
        f.ads().world().network1.units[c.unit].fill = Draw::never();
        c.request();
        // Without the reset on success this failure would wait 64 s again.
        EXPECT_NEAR(n1test::retry_delay_of(f, c.manager(), c.retry), 2.0, 0.05);
        // The journal entry contains the view's size, so the name is built from the view itself.
        // One creation over all these loads proves that retries reuse the view instead of stacking
        // banners.
        EXPECT_EQ(n1test::count_for(f, c.unit,
                                    "create banner " + std::to_string(c.view()->size().width) + "x" +
                                        std::to_string(c.view()->size().height)),
                  1);
    }
}

// A request while a retry is pending fails too: still one retry chain.
TEST(FirstNetworkBanner, AtMostOneRetryIsPending) {
    auto o = n1test::release();
    // Set before the fixture is built, so that the very first load, made during start-up, already
    // fails.
    o.world.network1.units["n1-banner"].fill = Draw::never();
    adtest::AdFixture f{o};
    f.start();
    ASSERT_TRUE(n1test::run_until(
        f, [] { return BannerNormal_AdManager::statics.Instance->IsInvoking("RequestBannerAd"); }));
    BannerNormal_AdManager::statics.Instance->RequestBannerAd();
    // Includes the request just made by hand, so only loads made by retries can raise the count
    // from here on.
    const int loads = n1test::count_for(f, "n1-banner", "load banner");
    // Pending retry at 2 s, then one at 8 s; a second chain would add loads at 4 s and later.
    f.run(9.0);
    // The pending retry runs after 2 s and fails. As the third failure it waits 8 s, which puts
    // the next load at about 10 s, outside the 9 s run.
    EXPECT_EQ(n1test::count_for(f, "n1-banner", "load banner"), loads + 1);
    // The three failures are the start-up load, the request by hand and the one retry.
    EXPECT_EQ(BannerNormal_AdManager::statics.Instance->bannerRetryAttempt, 3);
}

// Every request needs strictly more RAM than the manager's floor.
TEST(FirstNetworkAds, RequestsNeedMoreRamThanTheFloor) {
    struct Case {
        const char* unit;
        const char* what;
        std::function<void()> request;
        int floor;
    };
    const Case cases[] = {
        {"n1-ao-0", "load app_open", [] { AppOpen_AdManager::statics.Instance->RequestAndLoadAppOpenAd(); },
         1000},
        {"n1-ao-fo", "load app_open",
         [] { AppOpenFailOver_AdManager::statics.Instance->RequestAndLoadAppOpenAd(); }, 1000},
        {"n1-int-0", "load interstitial",
         [] { Interstitial_AdManager::statics.Instance->RequestAndLoadInterstitialAd(); }, 1000},
        {"n1-int-fo", "load interstitial",
         [] { InterstitialFailOver_AdManager::statics.Instance->RequestAndLoadInterstitialAd(); }, 1000},
        {"n1-rv-0", "load rewarded", [] { Rewarded_AdManager::statics.Instance->RequestAndLoadRewardedAd(); },
         2000},
        {"n1-rv-fo", "load rewarded",
         [] { RewardedFailOver_AdManager::statics.Instance->RequestAndLoadRewardedAd(); }, 2000},
        {"n1-ri-0", "load rewarded_interstitial",
         [] { RewardedInterstitial_AdManager::statics.Instance->RequestAndLoadRewardedInterstitialAd(); },
         1000},
        {"n1-banner", "load banner", [] { BannerNormal_AdManager::statics.Instance->RequestBannerAd(); },
         1000},
        {"n1-adaptive", "load banner", [] { BannerAdaptive_AdManager::statics.Instance->RequestBannerAd(); },
         1000},
        {"n1-mrec", "load banner", [] { RectBanner_AdManager::statics.Instance->RequestRectBannerAd(); },
         1000},
    };
    adtest::AdFixture f{n1test::release()};
    f.start();
    f.run(2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The extra megabyte is also the expected number of loads: at 1000 MB a floor of 1000
        // gives 0, at 1001 MB it gives 1.
        for (int extra : {0, 1}) {
            f.ads().journal().clear();
            // RAM is changed on the running device, so the managers have to read it at each
            // request rather than keep a value from start-up.
            f.p().device().ram_mb = c.floor + extra;
            c.request();
            EXPECT_EQ(n1test::count_for(f, c.unit, c.what), extra);
        }
        // Lets the load that was just accepted finish before the next manager is tried.
        f.run(1.0);
    }
}

TEST(FirstNetworkBanner, ShowHideAndDestroyFollowTheNetworkAndTheLoad) {
    struct Case {
        const char* name;
        bool loads;
        bool online;
        bool visible;
        BannerPosition position;
        bool twin_hidden;
    };
    // Only a loaded rectangle moves to Centre and hides its twin on the second network. If it is
    // not loaded, it keeps BottomRight and the twin is left alone. Offline, the call hides both
    // and moves nothing.
    const Case cases[] = {
        {"loaded: moved, shown, twin hidden", true, true, true, BannerPosition::Centre, true},
        {"not loaded: nothing changes", false, true, false, BannerPosition::BottomRight, false},
        {"offline: both hidden", true, false, false, BannerPosition::BottomRight, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = n1test::release();
        o.world.network1.units["n1-mrec"].fill = c.loads ? Draw::always() : Draw::never();
        adtest::AdFixture f{o};
        start(f);
        auto& rect = *RectBanner_AdManager::statics.Instance;
        ASSERT_TRUE(rect.bannerViewRect);
        EXPECT_FALSE(rect.bannerViewRect->visible()); // loaded hidden
        // Drops the entries from start-up, so a hide of the twin found below comes from
        // ShowRectBannerAd.
        f.ads().journal().clear();
        if (!c.online) {
            f.set_reachability(engine::Reachability::None);
        }
        rect.ShowRectBannerAd(6);
        EXPECT_EQ(rect.bannerViewRect->visible(), c.visible);
        EXPECT_EQ(rect.bannerViewRect->position(), c.position);
        const auto twin = f.whats(AdNetwork::Second, "n2-mrec");
        // The call reaches the second network whether or not its MREC exists yet.
        EXPECT_EQ(!twin.empty() && twin.back().starts_with("hide"), c.twin_hidden);
        // The flag follows the network and not the load: in the row where nothing is loaded it
        // becomes true although no banner is visible.
        EXPECT_EQ(All_AdsManager::statics.bannerIsshowing, c.online);
        rect.HideRectBannerAd();
        EXPECT_FALSE(rect.bannerViewRect->visible());
        EXPECT_FALSE(All_AdsManager::statics.bannerIsshowing);
    }
}

// Offline, a destroy only hides; online, the view goes and the rectangle's next view takes the next unit id.
TEST(FirstNetworkBanner, DestroyKeepsTheViewOfflineAndMovesTheRectangleOn) {
    auto o = n1test::release();
    o.before_wake = [](engine::GameObject& hub) {
        // Two unit ids are needed to see the index move, and they are set before waking. The
        // argument true makes the search include inactive objects.
        hub.GetComponentInChildren<RectBanner_AdManager>(true)->rectBannerAdUnitIDs = {"n1-mrec",
                                                                                       "n1-mrec-b"};
    };
    adtest::AdFixture f{o};
    f.start();
    auto& rect = *RectBanner_AdManager::statics.Instance;
    rect.HideRectBannerAd(); // no view yet: nothing happens
    // A destroy without a view must not advance the index; the check for 0 further down covers
    // this call too.
    rect.DestroyRectBannerAd();
    f.run(2.0);
    rect.RequestRectBannerAd();
    ASSERT_TRUE(n1test::run_until(f, [&] { return rect.isRectBannerAdLoaded; }));
    // This handle outlives the manager's own, so the view can still be asked whether it was
    // destroyed after the manager has let go of it.
    const FirstNetworkBanner::View first = rect.bannerViewRect;

    f.set_reachability(engine::Reachability::None);
    rect.DestroyRectBannerAd();
    EXPECT_EQ(rect.bannerViewRect, first);
    EXPECT_FALSE(first->destroyed());
    EXPECT_EQ(rect._rectBannerCount, 0);

    f.set_reachability(engine::Reachability::LocalNetwork);
    rect.DestroyRectBannerAd();
    EXPECT_FALSE(rect.bannerViewRect);
    EXPECT_TRUE(first->destroyed());
    // The index advances on the destroy and not on the next request, so the request that follows
    // already uses entry 1, "n1-mrec-b".
    EXPECT_EQ(rect._rectBannerCount, 1);
    rect.RequestRectBannerAd();
    // The new view exists as soon as the request returns, before its load has ended, so no time
    // has to pass here.
    ASSERT_TRUE(rect.bannerViewRect);
    EXPECT_EQ(rect.bannerViewRect->unit_id(), "n1-mrec-b");
    rect.DestroyRectBannerAd();
    // With two unit ids the index wraps from 1 back to 0, so it stays within the list.
    EXPECT_EQ(rect._rectBannerCount, 0);
}

} // namespace
