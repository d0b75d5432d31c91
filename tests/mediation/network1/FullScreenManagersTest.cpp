/*
 * Drives the first network's ad managers through a simulated ad world and checks retry delays,
 * unit rotation, expiry, reward and guard behaviour. Most tests are tables of cases: the lambdas
 * in a case reach a manager through its static Instance, and one loop builds a new AdFixture per
 * case, starts it, runs simulated time, then requests, shows and checks. Because the lambdas look
 * up the Instance when called, a table can be built before its fixtures. World options that
 * start-up must already see are set before the fixture is built; later changes go through
 * f.ads().world(). Results are read from the ad journal, the logs, the ad on screen and the
 * managers' own fields.
 */
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/AppOpenFailOver_AdManager.h"
#include "mediation/network1/AppOpen_AdManager.h"
#include "mediation/network1/BannerAdaptive_AdManager.h"
#include "mediation/network1/BannerNormal_AdManager.h"
#include "mediation/network1/InterstitialFailOver_AdManager.h"
#include "mediation/network1/Interstitial_AdManager.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network1/RetryBackoff.h"
#include "mediation/network1/RewardedFailOver_AdManager.h"
#include "mediation/network1/RewardedInterstitial_AdManager.h"
#include "mediation/network1/Rewarded_AdManager.h"
#include "mediation/network2/ApplovinAppopen_AdManager.h"
#include "platform/ads/network1/FullScreenAd.h"
#include "platform/ads/network1/Values.h"
#include "tests/mediation/network1/Network1TestSupport.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::AdFormat;
using platform::AdNetwork;
using platform::Draw;
using Ad = FirstNetworkFullScreen::Ad;
using namespace std::chrono_literals;

// Tests the handle first, so a manager that holds no ad gives false instead of a null dereference.
// That lets the tests poll it from before the first load completes.
bool can_show(const Ad& ad) {
    return ad && ad->can_show();
}

// Gives the journal label that units_of filters on, in the same form as literals such as "load
// interstitial" in the rotation table.
std::string load_what(AdFormat format) {
    return "load " + std::string(platform::format_name(format));
}

TEST(FirstNetworkRetry, DelayDoublesFromTwoSecondsUpToSixtyFour) {
    // Attempts count from 1 and the delay is 2 to the power of the attempt, capped at 64: attempt
    // 5 gives 32 and attempt 6 gives 64. Attempt 40 guards the cap against overflow, since 2 to
    // the 40th does not fit a 32-bit integer.
    const std::pair<int, float> cases[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                           {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& [attempt, seconds] : cases) {
        EXPECT_EQ(RetryBackoff::delay(attempt), seconds) << "attempt " << attempt;
    }
}

// Failed shows back off 2, 4, ... 64, 64 s while nothing resets the counter; then one reset brings 2 s back.
// An interstitial's counter resets on a successful load, so its failures come from a blocked screen with the
// reload held at the RAM floor; an app-open's only on an opened ad, so its reloaded ads simply fail again.
TEST(FirstNetworkFullScreen, FailedShowsBackOffOverSevenFailuresAndReset) {
    struct Case {
        const char* name;
        std::function<void(platform::AdWorld&)> world;
        // Called inside the loop once the fixture has started, so the table does not need a live
        // manager when it is built.
        std::function<FirstNetworkFullScreen&()> manager;
        // The request method that the retry invokes, given by name because the pending call is
        // looked up by that string.
        const char* retry;
        std::function<void(adtest::AdFixture&)> before_each; // makes the next show fail
        std::function<void()> show;
        std::function<void(adtest::AdFixture&)> reset; // leads to one counter reset
    };
    const Case cases[] = {
        {"interstitial: blocked screen, reload gated by RAM",
         [](platform::AdWorld& w) { w.network1.formats[AdFormat::RewardedInterstitial].viewer.holds = true; },
         []() -> FirstNetworkFullScreen& { return *Interstitial_AdManager::statics.Instance; },
         "RequestAndLoadInterstitialAd",
         [](adtest::AdFixture& f) {
             // The blocker is put up in the first round and stays, since its viewer holds; later
             // rounds find it on screen and skip all this. A failed ASSERT in here returns from
             // the lambda only, so the calling test goes on.
             if (f.ads().showing() == nullptr) {
                 // The interstitial has to be loaded before the RAM is lowered below, because the
                 // gate would also stop this first load.
                 ASSERT_TRUE(n1test::run_until(
                     f, [] { return can_show(Interstitial_AdManager::statics.Instance->interstitialAd); }));
                 ASSERT_TRUE(n1test::run_until(f, [] {
                     return can_show(
                         RewardedInterstitial_AdManager::statics.Instance->rewardedInterstitialAd);
                 }));
                 RewardedInterstitial_AdManager::statics.Instance->ShowRewardedInterstitialAd();
                 ASSERT_TRUE(n1test::run_until(f, [&] { return f.ads().showing() != nullptr; }));
                 // Being exactly at the threshold is enough to gate the reload. The interstitial
                 // therefore stays held, and no successful load clears the counter between the
                 // failures.
                 f.p().device().ram_mb = Interstitial_AdManager::statics.Instance->RAM_CHECK;
             }
         },
         [] { Interstitial_AdManager::statics.Instance->ShowInterstitialAd(); },
         [](adtest::AdFixture& f) {
             // RAM must be restored before the request, or the gate would turn it away. The load
             // that follows brings the counter to 0, and with the screen now free the next
             // before_each puts the blocker up again.
             f.p().device().ram_mb = 4096;
             f.ads().showing()->close_now();
             Interstitial_AdManager::statics.Instance->RequestAndLoadInterstitialAd();
             ASSERT_TRUE(n1test::run_until(
                 f, [] { return Interstitial_AdManager::statics.Instance->interstitialRetryAttempt == 0; }));
         }},
        {"app-open: every show fails, reloads succeed",
         [](platform::AdWorld& w) { w.network1.formats[AdFormat::AppOpen].show_fails = Draw::always(); },
         []() -> FirstNetworkFullScreen& { return *AppOpen_AdManager::statics.Instance; },
         "RequestAndLoadAppOpenAd",
         [](adtest::AdFixture& f) {
             // After a failed show a retry is already pending, and the wait below lets it bring
             // the next ad. A request is made here only when there is neither an ad nor a pending
             // call.
             if (!AppOpen_AdManager::statics.Instance->appOpenAd &&
                 !AppOpen_AdManager::statics.Instance->IsInvoking()) {
                 AppOpen_AdManager::statics.Instance->RequestAndLoadAppOpenAd();
             }
             ASSERT_TRUE(n1test::run_until(
                 f, [] { return can_show(AppOpen_AdManager::statics.Instance->appOpenAd); }));
         },
         [] { AppOpen_AdManager::statics.Instance->ShowAppOpenAd(); },
         [](adtest::AdFixture& f) {
             ASSERT_TRUE(n1test::run_until(
                 f, [] { return can_show(AppOpen_AdManager::statics.Instance->appOpenAd); }));
             // One show is allowed to succeed, because opening the ad is what clears this
             // manager's counter.
             f.ads().world().network1.formats[AdFormat::AppOpen].show_fails = Draw::never();
             AppOpen_AdManager::statics.Instance->ShowAppOpenAd();
             ASSERT_TRUE(n1test::run_until(
                 f, [] { return AppOpen_AdManager::statics.Instance->appOpenRetryAttempt == 0; }));
             // Restored before the next show, which has to fail again to prove that the delay is
             // back at 2 s.
             f.ads().world().network1.formats[AdFormat::AppOpen].show_fails = Draw::always();
             // The close reloads.
             ASSERT_TRUE(n1test::run_until(
                 f, [&] { return f.ads().showing() == nullptr; }, 10));
         }},
    };
    // The first six failures double the delay from 2 to 64; the seventh repeats 64 to show that
    // the manager stays at the cap.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = n1test::release();
        // Applied to the options before the fixture is built, so the loads made at start-up
        // already run in the changed world.
        c.world(o.world);
        adtest::AdFixture f{o};
        f.start();
        f.run(2.0); // the first network has started
        for (double seconds : expected) {
            c.before_each(f);
            c.show();
            // The tolerance is far smaller than the gap between neighbouring delays, so a skipped
            // or doubled step cannot pass for the expected one.
            EXPECT_NEAR(n1test::retry_delay_of(f, c.manager(), c.retry), seconds, 0.05);
        }
        c.reset(f);
        c.before_each(f);
        c.show();
        EXPECT_NEAR(n1test::retry_delay_of(f, c.manager(), c.retry), 2.0, 0.05);
    }
}

// Each close moves a rotating list on by one; a failed show does not; the rewarded list never moves.
TEST(FirstNetworkFullScreen, UnitIdsRotateOnCloseOnly) {
    struct Case {
        const char* name;
        const char* load_what;
        std::function<void()> request;
        // Returns the handle that the manager holds at the moment of the call, so the polls below
        // notice when a reload replaces it.
        std::function<Ad()> held;
        std::function<void()> show;
        // Six units for five shows: the first load plus one load after each show. For the
        // interstitial, the load of n1-int-0 is followed by four closes that bring 1, 2, 0 and 1,
        // and the fifth show fails, so its retry repeats n1-int-1. The app-open list has two
        // entries and wraps sooner: 0, 1, 0, 1, 0, then 0 again.
        std::vector<std::string> expected; // units of the loads, in order
        AdFormat format;
    };
    const Case cases[] = {
        {"interstitial",
         "load interstitial",
         [] { Interstitial_AdManager::statics.Instance->RequestAndLoadInterstitialAd(); },
         [] { return Interstitial_AdManager::statics.Instance->interstitialAd; },
         [] { Interstitial_AdManager::statics.Instance->ShowInterstitialAd(); },
         {"n1-int-0", "n1-int-1", "n1-int-2", "n1-int-0", "n1-int-1", "n1-int-1"},
         AdFormat::Interstitial},
        {"app-open",
         "load app_open",
         [] { AppOpen_AdManager::statics.Instance->RequestAndLoadAppOpenAd(); },
         [] { return AppOpen_AdManager::statics.Instance->appOpenAd; },
         [] { AppOpen_AdManager::statics.Instance->ShowAppOpenAd(); },
         {"n1-ao-0", "n1-ao-1", "n1-ao-0", "n1-ao-1", "n1-ao-0", "n1-ao-0"},
         AdFormat::AppOpen},
        {"rewarded",
         "load rewarded",
         [] { Rewarded_AdManager::statics.Instance->RequestAndLoadRewardedAd(); },
         [] { return Rewarded_AdManager::statics.Instance->rewardedAd; },
         [] { Rewarded_AdManager::statics.Instance->ShowRewardedAd(); },
         {"n1-rv-0", "n1-rv-0", "n1-rv-0", "n1-rv-0", "n1-rv-0", "n1-rv-0"},
         AdFormat::Rewarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adtest::AdFixture f{n1test::release()};
        f.start();
        f.run(2.0); // the hub's start-up requests are answered
        // Start-up may have loaded an ad already. Requesting over it would add a load to the units
        // compared at the end.
        if (!c.held()) {
            c.request();
        }
        // Four shows that close, then one that fails: its retry reloads the same entry.
        for (int show = 0; show < 5; ++show) {
            if (show == 4) {
                f.ads().world().network1.formats[c.format].show_fails = Draw::always();
            }
            // Counted before the show, so that the wait below ends on a load that came after it.
            // The longer limit leaves room for the failed show, whose retry waits 2 s before it
            // loads.
            const auto loads = n1test::units_of(f, c.load_what).size();
            ASSERT_TRUE(n1test::run_until(f, [&] { return can_show(c.held()); }));
            c.show();
            ASSERT_TRUE(n1test::run_until(
                f, [&] { return n1test::units_of(f, c.load_what).size() > loads; }, 15));
        }
        const auto units = n1test::units_of(f, c.load_what);
        std::vector<std::string> own;
        // The fail-over managers load the same formats, so the journal label alone does not tell
        // their loads apart; the "-fo" ending of their unit ids does.
        std::copy_if(units.begin(), units.end(), std::back_inserter(own),
                     [](const std::string& unit) { return !unit.ends_with("-fo"); }); // not the twin's
        EXPECT_EQ(own, c.expected);
    }
}

TEST(FirstNetworkAds, TestAdsPutThePublishedTestUnitInEveryEntry) {
    adtest::AdFixture f; // a debug build: the hub turns test ads on
    f.start();
    ASSERT_TRUE(All_AdsManager::statics.Instance->isTestAds);
    using platform::network1::TestUnits;
    // std::all_of is true for an empty range, so an emptied list would pass without the first
    // condition.
    const auto all_of = [](const std::vector<std::string>& ids, std::string_view unit) {
        return !ids.empty() &&
               std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return id == unit; });
    };
    EXPECT_TRUE(all_of(AppOpen_AdManager::statics.Instance->appOpenAdUnitIDs, TestUnits::app_open));
    // The fail-over managers hold a single id string instead of a list, so it is compared
    // directly.
    EXPECT_EQ(AppOpenFailOver_AdManager::statics.Instance->appOpenAdUnitIDs, TestUnits::app_open);
    EXPECT_TRUE(
        all_of(Interstitial_AdManager::statics.Instance->interstitialAdUnitIDs, TestUnits::interstitial));
    EXPECT_EQ(InterstitialFailOver_AdManager::statics.Instance->interstitialAdUnitIDs,
              TestUnits::interstitial);
    EXPECT_TRUE(all_of(Rewarded_AdManager::statics.Instance->rewardedAdUnitIDs, TestUnits::rewarded));
    EXPECT_EQ(RewardedFailOver_AdManager::statics.Instance->rewardedAdUnitIDs, TestUnits::rewarded);
    EXPECT_TRUE(all_of(RewardedInterstitial_AdManager::statics.Instance->interstitialAdUnitIDs,
                       TestUnits::rewarded_interstitial));
    // All three banner kinds, the rectangle included, are expected to use the one banner test
    // unit.
    EXPECT_TRUE(all_of(BannerNormal_AdManager::statics.Instance->bannerAdUnitIDs, TestUnits::banner));
    EXPECT_TRUE(all_of(BannerAdaptive_AdManager::statics.Instance->bannerAdUnitIDs, TestUnits::banner));
    EXPECT_TRUE(all_of(RectBanner_AdManager::statics.Instance->rectBannerAdUnitIDs, TestUnits::banner));
}

// Each app-open manager's ad expires 4 hours after its own load; the chain then tries the next in line.
TEST(AppOpenShowChain, ShowsTheFirstUnexpiredAdInLine) {
    enum class Shown { Primary, Twin, SecondNetwork, Nothing };
    struct Case {
        const char* name;
        // An empty optional means that the manager is never asked to load in this case.
        std::optional<std::chrono::minutes> primary_loaded; // local clock, from the start
        std::optional<std::chrono::minutes> twin_loaded;
        std::chrono::minutes show_at;
        bool online;
        Shown shown;
    };
    // The limit is 240 minutes and reaching it counts as expired. A primary loaded at 0 still
    // shows at 239 but not at 240. A twin loaded at 60 is 239 minutes old at 299 and shows, but is
    // 240 minutes old at 300, which leaves the second network.
    const Case cases[] = {
        {"primary fresh", 0min, 60min, 239min, true, Shown::Primary},
        {"primary at 4 h: twin", 0min, 60min, 240min, true, Shown::Twin},
        {"twin just before its 4 h", 0min, 60min, 299min, true, Shown::Twin},
        {"both expired: second network", 0min, 60min, 300min, true, Shown::SecondNetwork},
        {"primary never loaded, twin 1 h old", std::nullopt, 0min, 60min, true, Shown::Twin},
        {"offline: nothing, second network untried", 0min, 60min, 60min, false, Shown::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adtest::AdFixture f{n1test::release()};
        auto& device = f.p().device();
        // A fixed instant 24 * 365 * 50 hours after the clock's epoch, so the ages depend on the
        // minutes in the case and not on when the test runs.
        const auto start = std::chrono::system_clock::time_point{} + std::chrono::hours{24 * 365 * 50};
        device.set_now(start);
        f.start();
        f.run(4.0); // the second network has started
        // Requested in every case, also where it must not be shown. A primary or twin result then
        // proves the order of the chain and not merely that no other ad was available.
        ApplovinAppopen_AdManager::statics.Instance->RequestApplovin_AppOpenAds();
        // Generic because the two managers are different types that share the method and field
        // names used here.
        const auto load_at = [&](auto& manager, std::chrono::minutes at) {
            // The clock moves before the request, which gives each ad its own load time. With 0
            // and 60 minutes the twin's load is an hour later than the primary's, and so is its
            // expiry.
            device.set_now(start + at);
            manager.RequestAndLoadAppOpenAd();
            ASSERT_TRUE(n1test::run_until(f, [&] { return can_show(manager.appOpenAd); }));
        };
        if (c.primary_loaded) {
            load_at(*AppOpen_AdManager::statics.Instance, *c.primary_loaded);
        }
        if (c.twin_loaded) {
            load_at(*AppOpenFailOver_AdManager::statics.Instance, *c.twin_loaded);
        }
        f.run(1.0);
        device.set_now(start + c.show_at);
        if (!c.online) {
            // Connectivity is cut only after the loads are done, so the case tests the show and
            // not the loading.
            f.set_reachability(engine::Reachability::None);
        }
        AppOpen_AdManager::statics.Instance->ShowAppOpenAd();
        f.frames(3);
        const platform::FullScreenShow* show = f.ads().showing();
        // An empty screen alone could also mean that the second network was tried and failed. A
        // count of zero proves that it was not asked.
        const int second_shows = f.count(AdNetwork::Second, "show app_open");
        switch (c.shown) {
        case Shown::Primary:
            ASSERT_NE(show, nullptr);
            EXPECT_EQ(show->unit(), "n1-ao-0");
            break;
        case Shown::Twin:
            ASSERT_NE(show, nullptr);
            // Primary and twin belong to the same network, so the unit id is what tells them
            // apart.
            EXPECT_EQ(show->unit(), "n1-ao-fo");
            break;
        case Shown::SecondNetwork:
            ASSERT_NE(show, nullptr);
            EXPECT_EQ(show->network(), AdNetwork::Second);
            break;
        case Shown::Nothing:
            EXPECT_EQ(show, nullptr);
            EXPECT_EQ(second_shows, 0);
            break;
        }
        // A primary that never loaded has nothing to keep. The offline case also comes through
        // here: its ad is only 60 minutes old and must still be held as well.
        if (c.shown != Shown::Primary && c.primary_loaded) {
            // The expired ad stays held with its flag set, for the next request to replace.
            EXPECT_TRUE(can_show(AppOpen_AdManager::statics.Instance->appOpenAd));
            EXPECT_TRUE(AppOpen_AdManager::statics.Instance->isAppOpenAdLoaded);
        }
    }
}

// Lets several tests run the same steps on managers whose methods and fields have different names.
// The unit is the first entry of the manager's list, the one in use before any close has rotated
// it.
struct HeldAdCase {
    const char* name;
    const char* unit;
    AdFormat format;
    std::function<void()> request;
    std::function<Ad()> held;
    std::function<void()> show;
};

// Later tests pick entries by index, so the order matters: 0 is the interstitial, 1 the rewarded
// and 2 the app-open ad. Those tests also store references to the entries, so the array must
// outlive their tables.
const HeldAdCase held_ad_cases[] = {
    {"interstitial", "n1-int-0", AdFormat::Interstitial,
     [] { Interstitial_AdManager::statics.Instance->RequestAndLoadInterstitialAd(); },
     [] { return Interstitial_AdManager::statics.Instance->interstitialAd; },
     [] { Interstitial_AdManager::statics.Instance->ShowInterstitialAd(); }},
    {"rewarded", "n1-rv-0", AdFormat::Rewarded,
     [] { Rewarded_AdManager::statics.Instance->RequestAndLoadRewardedAd(); },
     [] { return Rewarded_AdManager::statics.Instance->rewardedAd; },
     [] { Rewarded_AdManager::statics.Instance->ShowRewardedAd(); }},
    {"app-open", "n1-ao-0", AdFormat::AppOpen,
     [] { AppOpen_AdManager::statics.Instance->RequestAndLoadAppOpenAd(); },
     [] { return AppOpen_AdManager::statics.Instance->appOpenAd; },
     [] { AppOpen_AdManager::statics.Instance->ShowAppOpenAd(); }},
};

// A request (the hub's reconnect pass, a retry) while the held ad is on screen must not cut it off; the
// close requests again.
TEST(FirstNetworkFullScreen, RequestWhileTheHeldAdShowsWaitsForItsClose) {
    for (const HeldAdCase& c : held_ad_cases) {
        SCOPED_TRACE(c.name);
        auto o = n1test::release();
        // The viewer leaves the ad on screen until close_now is called, so the request below is
        // certain to arrive during the show.
        o.world.network1.formats[c.format].viewer.holds = true;
        adtest::AdFixture f{o};
        f.start();
        f.run(2.0);
        if (!c.held()) {
            c.request();
        }
        ASSERT_TRUE(n1test::run_until(f, [&] { return can_show(c.held()); }));
        // A handle of its own lets the test compare identity later and read destroyed() after the
        // manager has moved on to another ad.
        const Ad shown = c.held();
        c.show();
        ASSERT_TRUE(n1test::run_until(
            f, [&] { return f.ads().showing() != nullptr && f.ads().showing()->opened(); }));
        const int loads = static_cast<int>(n1test::units_of(f, load_what(c.format)).size());
        // The request must neither replace nor destroy the ad on screen. The second of run time
        // that follows gives a wrongly started load the chance to show itself in the checks.
        c.request();
        f.run(1.0);
        EXPECT_FALSE(shown->destroyed());
        EXPECT_EQ(c.held(), shown);
        ASSERT_NE(f.ads().showing(), nullptr);
        EXPECT_FALSE(f.ads().showing()->ended());
        f.ads().showing()->close_now();
        // After the close the manager has to hold a showable ad again, and the one that was shown
        // must be gone.
        ASSERT_TRUE(n1test::run_until(f, [&] { return can_show(c.held()); }));
        EXPECT_TRUE(shown->destroyed());
        // The close accounts for the one extra load. A request that was queued during the show and
        // also carried out afterwards would make it two.
        EXPECT_EQ(static_cast<int>(n1test::units_of(f, load_what(c.format)).size()), loads + 1);
    }
}

// Two loads in flight: the later completion replaces the held ad, which is destroyed, not leaked.
TEST(FirstNetworkFullScreen, ALoadThatReplacesTheHeldAdDestroysIt) {
    for (const HeldAdCase& c : held_ad_cases) {
        SCOPED_TRACE(c.name);
        adtest::AdFixture f{n1test::release()};
        f.start();
        f.run(2.0);
        c.request(); // destroys an ad the hub's start-up loaded
        // No frame runs between the two requests, so both loads are in flight together.
        c.request();
        // Clearing here drops the destruction of a start-up ad from the count. The single
        // "destroy" expected below is then that of the first of the two ads, replaced when the
        // second load completes.
        f.ads().journal().clear();
        ASSERT_TRUE(n1test::run_until(f, [&] { return n1test::count_for(f, c.unit, "loaded") == 2; }));
        f.frames(2);
        EXPECT_EQ(n1test::count_for(f, c.unit, "destroy"), 1);
        EXPECT_TRUE(can_show(c.held()));
    }
}

// Two failed shows in a row (the screen is taken): one retry, not two chains.
TEST(FirstNetworkFullScreen, AtMostOneRetryIsPending) {
    auto o = n1test::release();
    // The rewarded interstitial stays on screen as the blocker, so both interstitial shows below
    // are refused.
    o.world.network1.formats[AdFormat::RewardedInterstitial].viewer.holds = true;
    adtest::AdFixture f{o};
    f.start();
    ASSERT_TRUE(n1test::run_until(f, [] {
        return can_show(Interstitial_AdManager::statics.Instance->interstitialAd) &&
               can_show(RewardedInterstitial_AdManager::statics.Instance->rewardedInterstitialAd);
    }));
    RewardedInterstitial_AdManager::statics.Instance->ShowRewardedInterstitialAd();
    ASSERT_TRUE(n1test::run_until(f, [&] { return f.ads().showing() != nullptr; }));
    const int loads = n1test::count_for(f, "n1-int-0", "load interstitial");
    // Two calls with no frame between them, so the second failure arrives while the first one's
    // retry is still pending.
    Interstitial_AdManager::statics.Instance->ShowInterstitialAd();
    Interstitial_AdManager::statics.Instance->ShowInterstitialAd();
    f.frames(3);
    // Each refusal counts as an attempt even though only one retry may remain pending.
    EXPECT_EQ(Interstitial_AdManager::statics.Instance->interstitialRetryAttempt, 2);
    // The delays for attempts 1 and 2 are 2 s and 4 s, so 10 s covers both. Two separate retry
    // chains would have had time to load twice.
    f.run(10.0);
    EXPECT_EQ(n1test::count_for(f, "n1-int-0", "load interstitial"), loads + 1);
}

// Unit-id lists and indexes are scene data: an empty list or an index out of range loads nothing and logs.
TEST(FirstNetworkAds, MissingUnitIdsOnlyLog) {
    struct Case {
        const char* name;
        // Works on the hub object handed to it, because it runs through before_wake, ahead of the
        // point where a manager can be reached by its Instance.
        std::function<void(engine::GameObject& hub)> spoil;
        std::function<void()> request;
        const char* what;
    };
    // The pointer argument is there only to deduce the component type and is never dereferenced,
    // so the callers pass a typed null. They use the result without a check, so the component must
    // exist under the hub.
    const auto find = [](engine::GameObject& hub, auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return hub.GetComponentInChildren<T>(true);
    };
    // Both ends of the index range are covered as well as empty data: 7 is past the three
    // interstitial units, and -1 is below the first rewarded one. For a single id string, empty
    // stands for missing.
    const Case cases[] = {
        {"interstitial list empty",
         [&](engine::GameObject& hub) {
             find(hub, (Interstitial_AdManager*)nullptr)->interstitialAdUnitIDs.clear();
         },
         [] { Interstitial_AdManager::statics.Instance->RequestAndLoadInterstitialAd(); },
         "load interstitial"},
        {"interstitial index past the end",
         [&](engine::GameObject& hub) {
             find(hub, (Interstitial_AdManager*)nullptr)->_interstitialCount = 7;
         },
         [] { Interstitial_AdManager::statics.Instance->RequestAndLoadInterstitialAd(); },
         "load interstitial"},
        {"rewarded index negative",
         [&](engine::GameObject& hub) { find(hub, (Rewarded_AdManager*)nullptr)->_RewardedCount = -1; },
         [] { Rewarded_AdManager::statics.Instance->RequestAndLoadRewardedAd(); }, "load rewarded"},
        {"fail-over id empty",
         [&](engine::GameObject& hub) {
             find(hub, (RewardedFailOver_AdManager*)nullptr)->rewardedAdUnitIDs.clear();
         },
         [] { RewardedFailOver_AdManager::statics.Instance->RequestAndLoadRewardedAd(); }, "load rewarded"},
        {"banner list empty",
         [&](engine::GameObject& hub) {
             find(hub, (BannerNormal_AdManager*)nullptr)->bannerAdUnitIDs.clear();
         },
         [] { BannerNormal_AdManager::statics.Instance->RequestBannerAd(); }, "create banner 320x50"},
        {"rectangle index past the end",
         [&](engine::GameObject& hub) { find(hub, (RectBanner_AdManager*)nullptr)->_rectBannerCount = 1; },
         [] { RectBanner_AdManager::statics.Instance->RequestRectBannerAd(); }, "create banner 300x250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = n1test::release();
        o.before_wake = c.spoil;
        adtest::AdFixture f{o};
        f.start();
        n1test::show_logs();
        f.run(2.0);
        // Drops whatever start-up did, so that the emptiness check below judges the explicit
        // request.
        f.ads().journal().clear();
        c.request();
        f.run(1.0);
        EXPECT_TRUE(n1test::units_of(f, c.what).empty());
        EXPECT_TRUE(f.logged("unit id at the current index"));
    }
}

// The impression events each kind sends, and the preference flags it consumes.
TEST(FirstNetworkFullScreen, ImpressionsSendTheirEventsAndConsumeTheirFlags) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> ints;
        std::vector<std::pair<const char*, const char*>> strings;
        // A reference into held_ad_cases, which has static storage and so outlives this table.
        const HeldAdCase& ad;
        std::vector<std::string> events; // in this order
        std::vector<std::pair<const char*, int>> after;
    };
    // In the first case spin_lotery_panel is 1 and spin_or_lotery is 3, which gives
    // "3_Online_RVD_Imp", and the coins flag gives its own event. The two strings are joined, so
    // "Garage_" and "RV" become "Garage_RV". The coins flag drops to 0 once used while
    // spin_lotery_panel keeps its 1. Without flags, only "RVD_Imp" and the joined name remain.
    const Case cases[] = {
        {"rewarded",
         {{"spin_lotery_panel", 1}, {"spin_or_lotery", 3}, {"coins_video_impression", 1}},
         {{"Screen_name", "Garage_"}, {"Rvd_impression", "RV"}},
         held_ad_cases[1],
         {"RVD_Imp", "3_Online_RVD_Imp", "Coins_Online_RVD_Imp", "Garage_RV"},
         {{"coins_video_impression", 0}, {"spin_lotery_panel", 1}}},
        {"rewarded, no flags",
         {},
         {{"Screen_name", "Garage_"}, {"Rvd_impression", "RV"}},
         held_ad_cases[1],
         {"RVD_Imp", "Garage_RV"},
         {{"coins_video_impression", 0}}},
        {"interstitial",
         {{"showiEvent", 1}, {"third_click_ad", 1}},
         {{"Screen_name_for_inter", "Menu_"}, {"inter_name", "Int"}},
         held_ad_cases[0],
         {"Menu_Int", "Every3_Int_Imp"},
         {{"showiEvent", 0}, {"third_click_ad", 0}}},
        {"app-open in the first scene", {}, {}, held_ad_cases[2], {"SplashScrn_AO_imp"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adtest::AdFixture f{n1test::release()};
        f.start();
        f.run(2.0);
        // Written after start-up and before the show, so the impression under test is the one that
        // finds these values.
        for (const auto& [key, value] : c.ints) {
            engine::Prefs::SetInt(key, value);
        }
        for (const auto& [key, value] : c.strings) {
            engine::Prefs::SetString(key, value);
        }
        if (!c.ad.held()) {
            c.ad.request();
        }
        ASSERT_TRUE(n1test::run_until(f, [&] { return can_show(c.ad.held()); }));
        // Marks where the show's own events begin, so those sent at start-up are left out.
        const auto before = f.events().size();
        c.ad.show();
        ASSERT_TRUE(n1test::run_until(
            f, [&] { return f.ads().showing() != nullptr && f.ads().showing()->opened(); }));
        f.frames(3);
        // Held in one local so that begin and end belong to the same container.
        const auto all = f.events();
        std::vector<std::string> sent;
        for (auto it = all.begin() + static_cast<std::ptrdiff_t>(before); it != all.end(); ++it) {
            // Keeps only the names that the case expects, in the order sent and with repeats. A
            // swapped or doubled event fails the comparison, while unrelated events sent meanwhile
            // do not matter.
            if (std::find(c.events.begin(), c.events.end(), *it) != c.events.end()) {
                sent.push_back(*it);
            }
        }
        EXPECT_EQ(sent, c.events);
        for (const auto& [key, value] : c.after) {
            EXPECT_EQ(engine::Prefs::GetInt(key), value) << key;
        }
    }
}

// The rewarded kinds' own shows log the reward amount as a number, never in exponent form.
TEST(FirstNetworkFullScreen, OwnRewardedShowsLogTheAmountInFull) {
    // Kept out of held_ad_cases because the tests that loop over that array would otherwise run on
    // this kind too. It must outlive the table below, which refers to it.
    const HeldAdCase rewarded_interstitial{
        "rewarded interstitial",
        "n1-ri-0",
        AdFormat::RewardedInterstitial,
        [] { RewardedInterstitial_AdManager::statics.Instance->RequestAndLoadRewardedInterstitialAd(); },
        [] { return RewardedInterstitial_AdManager::statics.Instance->rewardedInterstitialAd; },
        [] { RewardedInterstitial_AdManager::statics.Instance->ShowRewardedInterstitialAd(); }};
    struct Case {
        const HeldAdCase& ad;
        double amount;
        const char* line;
    };
    // 1234567 has seven digits, and default stream formatting with six significant digits would
    // print it as 1.23457e+06. The 2.5 case checks that a fraction survives. The two managers word
    // their lines differently, and only the rewarded one adds "coins".
    const Case cases[] = {
        {held_ad_cases[1], 1234567, "Rewarded ad granted a reward: 1234567 coins"},
        {held_ad_cases[1], 2.5, "Rewarded ad granted a reward: 2.5 coins"},
        {rewarded_interstitial, 1234567, "Rewarded Interstitial ad Rewarded : 1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto o = n1test::release();
        o.world.network1.formats[c.ad.format].reward_amount = c.amount;
        adtest::AdFixture f{o};
        f.start();
        n1test::show_logs();
        f.run(2.0);
        if (!c.ad.held()) {
            c.ad.request();
        }
        ASSERT_TRUE(n1test::run_until(f, [&] { return can_show(c.ad.held()); }));
        c.ad.show();
        // The viewer is not held in this test, so the ad reaches its reward without further calls
        // and the test only has to wait for the line.
        EXPECT_TRUE(n1test::run_until(f, [&] { return f.logged(c.line); }));
    }
}

// Interstitial and rewarded kinds set the app-open guard when their ad opens and keep it through a close
// whose reload is gated out; the app-open kind never touches it.
TEST(FirstNetworkFullScreen, AppOpenGuardFollowsTheShownKind) {
    struct Case {
        const HeldAdCase& ad;
        bool before;
        // The value expected once the ad has opened, and again after the close.
        bool after_open;
    };
    // The app-open kind appears with both starting values. One alone would not tell a manager that
    // leaves the guard untouched from one that sets it or clears it.
    const Case cases[] = {
        {held_ad_cases[0], false, true},
        {held_ad_cases[1], false, true},
        {held_ad_cases[2], false, false},
        {held_ad_cases[2], true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ad.name) + (c.before ? ", guard set" : ", guard clear"));
        auto o = n1test::release();
        o.world.network1.formats[c.ad.format].viewer.holds = true;
        adtest::AdFixture f{o};
        f.start();
        f.run(5.0); // the other networks' start-up has settled the guard
        if (!c.ad.held()) {
            c.ad.request();
        }
        ASSERT_TRUE(n1test::run_until(f, [&] { return can_show(c.ad.held()); }));
        // Set after the load and directly before the show, so that a change seen afterwards comes
        // from the show.
        All_AdsManager::statics._AdShownCheckForAppOpen = c.before;
        c.ad.show();
        ASSERT_TRUE(n1test::run_until(
            f, [&] { return f.ads().showing() != nullptr && f.ads().showing()->opened(); }));
        f.frames(3);
        EXPECT_EQ(All_AdsManager::statics._AdShownCheckForAppOpen, c.after_open);
        // Must come before the close. Being offline gates out the reload that the close would
        // start, which leaves the guard as the show left it.
        f.set_reachability(engine::Reachability::None);
        f.ads().showing()->close_now();
        f.run(2.0);
        EXPECT_EQ(All_AdsManager::statics._AdShownCheckForAppOpen, c.after_open);
    }
}

TEST(FirstNetworkAds, ASecondCopyDestroysItsOwnObject) {
    adtest::AdFixture f{n1test::release()};
    f.start();
    // Each entry adds a duplicate manager to a new object and reports whether Instance still
    // points elsewhere. The address is compared at once, before a frame can remove the component.
    const std::function<bool()> copies[] = {
        [] {
            auto& go = engine::GameObject::Create("second");
            auto& m = go.AddComponent<Interstitial_AdManager>();
            return Interstitial_AdManager::statics.Instance != &m;
        },
        [] {
            auto& go = engine::GameObject::Create("second");
            auto& m = go.AddComponent<AppOpenFailOver_AdManager>();
            return AppOpenFailOver_AdManager::statics.Instance != &m;
        },
        [] {
            auto& go = engine::GameObject::Create("second");
            auto& m = go.AddComponent<RectBanner_AdManager>();
            return RectBanner_AdManager::statics.Instance != &m;
        },
    };
    for (const auto& copy : copies) {
        EXPECT_TRUE(copy());
        // The removal is checked a frame later. All the copies share the name "second", so each
        // must be gone before the next is created, or the lookup could find the wrong one.
        f.frames(1);
        EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
    }
    // The first manager's object must survive, since a copy may destroy only the object it sits
    // on.
    EXPECT_EQ(Interstitial_AdManager::statics.Instance->gameObject().name(), "Interstitial_AdManager");
}

} // namespace

// A show refused because another ad is on screen never began: the ad stays showable, and once it shows for
// real the pending retry must wait for its close instead of destroying it (and its reward) on screen.
TEST(FirstNetworkFullScreen, ARefusedShowLeavesTheAdToShowLater) {
    auto o = n1test::release();
    // Both viewers hold: the interstitial has to block the screen until it is closed, and the
    // rewarded ad must still be showing when the pending retry falls due.
    o.world.network1.formats[AdFormat::Interstitial].viewer.holds = true;
    o.world.network1.formats[AdFormat::Rewarded].viewer.holds = true;
    // With no fill for rewarded ads, the third network cannot serve the reward request with an ad
    // of its own.
    o.world.network3.formats[AdFormat::Rewarded].fill = Draw::never();
    adtest::AdFixture f{o};
    f.start_and_load();
    ASSERT_TRUE(n1test::run_until(f, [] {
        return can_show(Interstitial_AdManager::statics.Instance->interstitialAd) &&
               can_show(Rewarded_AdManager::statics.Instance->rewardedAd);
    }));
    // Both reward callbacks add to this counter, so the final value of 1 shows that the refused
    // show granted nothing and the real one granted its reward once.
    int rewards = 0;
    // Keeps the first ad's handle, so the later checks are about this ad and not about one that
    // replaced it.
    const Ad rewarded = Rewarded_AdManager::statics.Instance->rewardedAd;
    Interstitial_AdManager::statics.Instance->ShowInterstitialAd();
    ASSERT_TRUE(n1test::run_until(f, [&] { return f.ads().showing() != nullptr; }));
    NewAdsSettings_RC::statics.Instance->ShowRewardedAd([&] { ++rewards; });
    // Waiting for the scheduled retry makes sure that the refusal has been handled before the ad
    // is checked.
    ASSERT_TRUE(n1test::run_until(
        f, [] { return Rewarded_AdManager::statics.Instance->IsInvoking("RequestAndLoadRewardedAd"); }));
    EXPECT_TRUE(can_show(rewarded));
    f.ads().showing()->close_now();
    ASSERT_TRUE(n1test::run_until(f, [&] { return f.ads().showing() == nullptr; }));
    // Shown while the retry from the refusal is still pending, which is the overlap this test is
    // about.
    NewAdsSettings_RC::statics.Instance->ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(
        n1test::run_until(f, [&] { return f.ads().showing() != nullptr && f.ads().showing()->opened(); }));
    // Waits until the pending call has fired during the show. The frames after it leave time for a
    // wrong destruction to appear before the ad is checked.
    ASSERT_TRUE(n1test::run_until(
        f, [] { return !Rewarded_AdManager::statics.Instance->IsInvoking("RequestAndLoadRewardedAd"); }));
    f.frames(3);
    EXPECT_FALSE(rewarded->destroyed());
    ASSERT_NE(f.ads().showing(), nullptr);
    // The reward comes from watching the ad to its end, so this is the step that must raise the
    // counter.
    f.ads().showing()->watch_to_end();
    f.run(1.0);
    EXPECT_EQ(rewards, 1);
}
