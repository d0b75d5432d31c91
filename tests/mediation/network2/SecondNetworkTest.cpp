/*
 * Drives the second network's coordinator and its banner, MREC and app-open managers through a
 * simulated device, then reads the outcome from the journal, the SDK's state and the managers'
 * public flags. A typical case fills in the options, builds a fixture from them, calls start() and
 * runs game time before it checks anything. The world's rules have to be in place before the
 * fixture is built, because the fixture takes them at construction. Managers are reached through
 * static Instance pointers and the app-open guard is a static of the hub, so a test that needs a
 * known guard value sets it first. Many waits sit just before and just after a delay, so changing
 * a delay in the managers means changing the waits here.
 */
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/BannerAdaptive_AdManager.h"
#include "mediation/network1/BannerNormal_AdManager.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network2/ApplovinABannerMM_AdManager.h"
#include "mediation/network2/ApplovinAppopen_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "platform/ads/network1/Banner.h"
#include "platform/ads/network2/Sdk.h"
#include "tests/mediation/support/AdFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>

namespace {

using platform::AdFormat;
using platform::AdNetwork;
using platform::Draw;
using platform::InitOutcome;
using Position = platform::network2::Position;

// The unit ids of adtest::settings().
const std::string adaptive_unit = "n2-adaptive";
const std::string standard_unit = "n2-banner";
const std::string mrec_unit = "n2-mrec";
const std::string app_open_unit = "n2-ao";

// The defaults describe a device that passes every gate: 4096 is above the highest floor tested
// here, 2500, and reachability 2 is online. A test overrides only the value it is about;
// reachability 0 means offline.
adtest::AdFixtureOptions options(int ram = 4096, int reachability = 2) {
    adtest::AdFixtureOptions o;
    o.ram_mb = ram;
    o.reachability = reachability;
    return o;
}

// Compares whole texts, so "load app_open" does not count "load failed: NoFill" for the same unit.
int count_of(adtest::AdFixture& f, const std::string& unit, const std::string& what) {
    const auto whats = f.whats(AdNetwork::Second, unit);
    return static_cast<int>(std::count(whats.begin(), whats.end(), what));
}

// True as soon as the journal holds a record of any kind for the unit, not just a load. A false
// result therefore also proves that the unit was never created.
bool requested(adtest::AdFixture& f, const std::string& unit) {
    return !f.whats(AdNetwork::Second, unit).empty();
}

// Initialisation needs more RAM than Init_RAM (2500) and a network; the flag turns true 3 s after the first
// run, right at the call, before the SDK reports its start.
TEST(SecondNetworkCoordinator, StartsOnceBehindItsGates) {
    // The call and the flag are expected separately because they can differ: a start that throws
    // has been called, yet leaves the flag false.
    struct Case {
        const char* name;
        int ram;
        int reachability;
        InitOutcome outcome;
        bool called;
        bool initialised;
    };
    // 2500 and 2501 pin the RAM test as strictly greater. The second row also uses reachability 1,
    // which shows that either kind of connection will do.
    const Case cases[] = {
        {"ram at Init_RAM", 2500, 2, InitOutcome::Complete, false, false},
        {"ram above Init_RAM", 2501, 1, InitOutcome::Complete, true, true},
        {"offline", 4096, 0, InitOutcome::Complete, false, false},
        {"start throws", 4096, 2, InitOutcome::Throw, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = options(c.ram, c.reachability);
        o.world.network2.init.outcome = c.outcome;
        o.world.network2.init.message = "boom";
        adtest::AdFixture f{o};
        f.start();
        // Comparing with a filled optional fails on an unset flag as well as on a true one, so
        // start() must already have written false.
        EXPECT_EQ(Applovin_AdsManager::statics._isInitialized, std::optional<bool>(false));
        // The two runs bracket the 3 s delay: at 2.9 s nothing may have been called, and at 3.1 s
        // the call must have been made.
        f.run(2.9);
        EXPECT_EQ(f.count(AdNetwork::Second, "initialize"), 0);
        f.run(0.2);
        EXPECT_EQ(f.count(AdNetwork::Second, "initialize"), c.called ? 1 : 0);
        EXPECT_EQ(Applovin_AdsManager::statics._isInitialized, std::optional<bool>(c.initialised));
        // Holds in every row, even where the coordinator's own flag is already true: that flag
        // follows the call and does not wait for the SDK's report.
        EXPECT_FALSE(platform::network2::Sdk::get().initialized());
        EXPECT_EQ(f.logged("Exception Generatedboom"), c.outcome == InitOutcome::Throw);
        f.run(1.0);
        EXPECT_EQ(requested(f, standard_unit) && requested(f, adaptive_unit), c.initialised);
    }
}

// The menu units wait for the network: a visit before it starts does nothing and the next one requests, once.
TEST(SecondNetworkCoordinator, MenuUnitsOnceTheNetworkStarted) {
    adtest::AdFixture f{options()};
    f.start();
    // This visit comes before the 3 s start. It must leave Init_MainMenuAds false, because a set
    // flag would make the later visit do nothing and the menu units would never be requested.
    Applovin_AdsManager::statics.Instance->InitAds_onMainMenu();
    EXPECT_FALSE(Applovin_AdsManager::statics.Instance->Init_MainMenuAds);
    f.run(4.0);
    EXPECT_FALSE(requested(f, mrec_unit));
    Applovin_AdsManager::statics.Instance->InitAds_onMainMenu();
    EXPECT_TRUE(Applovin_AdsManager::statics.Instance->Init_MainMenuAds);
    // The MREC request comes 3 s after the visit, bracketed by 2.95 s and 3.05 s. The app-open
    // load follows it within the next 0.1 s.
    f.run(2.95);
    EXPECT_FALSE(requested(f, mrec_unit));
    f.run(0.1);
    EXPECT_TRUE(requested(f, mrec_unit));
    f.run(0.1);
    EXPECT_EQ(count_of(f, app_open_unit, "load app_open"), 1);
    // The third visit finds the flag set. Waiting 4 s, longer than the 3 s delay, gives a repeated
    // request time to appear in the counts.
    Applovin_AdsManager::statics.Instance->InitAds_onMainMenu();
    f.run(4.0);
    EXPECT_EQ(count_of(f, mrec_unit, "create mrec at 2"), 1);
    EXPECT_EQ(count_of(f, app_open_unit, "load app_open"), 1);
}

// Every request needs a network and RAM strictly above the manager's floor.
TEST(SecondNetworkRequests, NeedANetworkAndRamAboveTheFloor) {
    struct Case {
        const char* name;
        // A reference is enough here because the unit ids are constants at namespace scope and
        // outlive the table.
        const std::string& unit;
        int floor;
        // Each callable looks up its manager's Instance when it runs. The table is built before
        // any fixture exists, so a pointer stored in it would not belong to the manager under
        // test.
        std::function<void()> request;
    };
    const Case cases[] = {
        {"adaptive", adaptive_unit, 2000,
         [] { ApplovinABannerMM_AdManager::statics.Instance->Request_ApplovinBannerAds(); }},
        {"standard", standard_unit, 2000,
         [] { ApplovinNBannerMM_AdManager::statics.Instance->Request_ApplovinBannerAds(); }},
        {"mrec", mrec_unit, 2500, [] { ApplovinMREC_AdManager::statics.Instance->Request_ApplovinMRECAd(); }},
        {"app-open", app_open_unit, 1000,
         [] { ApplovinAppopen_AdManager::statics.Instance->RequestApplovin_AppOpenAds(); }},
    };
    for (const Case& c : cases) {
        struct Device {
            int ram;
            int reachability;
            bool requests;
        };
        // For a floor of 2000 the devices have 2000 (refused), 2001 (requested) and 4096 offline
        // (refused), so each gate is seen to block on its own.
        for (const Device d :
             {Device{c.floor, 2, false}, Device{c.floor + 1, 2, true}, Device{4096, 0, false}}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << " ram " << d.ram << " reachability " << d.reachability);
            // Each device gets a new fixture, and the request is made straight after start() with
            // no game time run. The coordinator's delayed start has not come yet, so a journal
            // record can only stem from this call.
            adtest::AdFixture f{options(d.ram, d.reachability)};
            f.start();
            c.request();
            EXPECT_EQ(requested(f, c.unit), d.requests);
        }
    }
}

// A slot shows its own unit once that has loaded, else the first network's view of the slot; whichever it
// shows, the other is hidden; offline, both are hidden.
TEST(SecondNetworkSlots, ShowOwnUnitElseTheFirstNetworksView) {
    // The enumerators also serve as indexes into slot_names, show and expected below, so all four
    // must keep the same order.
    enum class Slot { Adaptive, Standard, Mrec };
    struct Case {
        Slot slot;
        bool own_fills;
        bool first_fills;
        // Offline rows let both networks fill, so only the lost connection can explain why neither
        // view is visible.
        bool offline;
        bool own_visible;
        bool first_visible;
    };
    const Case cases[] = {
        {Slot::Adaptive, true, true, false, true, false},
        {Slot::Adaptive, true, false, false, true, false},
        {Slot::Adaptive, false, true, false, false, true},
        {Slot::Adaptive, false, false, false, false, false},
        {Slot::Adaptive, true, true, true, false, false},
        {Slot::Standard, true, true, false, true, false},
        {Slot::Standard, true, false, false, true, false},
        {Slot::Standard, false, true, false, false, true},
        {Slot::Standard, false, false, false, false, false},
        {Slot::Standard, true, true, true, false, false},
        {Slot::Mrec, true, true, false, true, false},
        {Slot::Mrec, true, false, false, true, false},
        {Slot::Mrec, false, true, false, false, true},
        {Slot::Mrec, false, false, false, false, false},
        {Slot::Mrec, true, true, true, false, false},
    };
    const char* slot_names[] = {"adaptive", "standard", "mrec"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << slot_names[static_cast<int>(c.slot)] << " own " << c.own_fills
                                        << " first " << c.first_fills << " offline " << c.offline);
        const std::string& unit = c.slot == Slot::Adaptive   ? adaptive_unit
                                  : c.slot == Slot::Standard ? standard_unit
                                                             : mrec_unit;
        auto o = options();
        // The own unit's fill is set by unit id, the first network's by format. Both of the first
        // network's banner views therefore share the Banner rule, while the MREC slot uses the
        // Mrec rule.
        o.world.network2.units[unit].fill = c.own_fills ? Draw::always() : Draw::never();
        o.world.network1.formats[c.slot == Slot::Mrec ? AdFormat::Mrec : AdFormat::Banner].fill =
            c.first_fills ? Draw::always() : Draw::never();
        adtest::AdFixture f{o};
        f.start();
        // Five seconds take the coordinator past its start and its banner requests. The MREC waits
        // for a menu visit that this test never makes, so it is requested by hand below and given
        // one more second to load.
        f.run(5.0);
        RectBanner_AdManager::statics.Instance->RequestRectBannerAd();
        ApplovinMREC_AdManager::statics.Instance->Request_ApplovinMRECAd();
        f.run(1.0);

        // The positions a race scene passes.
        const std::function<void()> show[] = {
            [] { ApplovinABannerMM_AdManager::statics.Instance->ShowBannerAd(1, 0); },
            [] { ApplovinNBannerMM_AdManager::statics.Instance->ShowBannerAd(3); },
            [] { ApplovinMREC_AdManager::statics.Instance->ShowMRECAd(8, 5); },
        };
        const auto& show_slot = show[static_cast<int>(c.slot)];
        show_slot();
        // The slot has already been shown once while online. Showing it again offline checks that
        // the call hides a view that was visible, not merely that it fails to show one.
        if (c.offline) {
            f.set_reachability(engine::Reachability::None);
            show_slot();
        }

        auto& sdk = platform::network2::Sdk::get();
        const auto own = c.slot == Slot::Mrec ? sdk.mrec(unit) : sdk.banner(unit);
        // The view has to exist even in rows where its unit never fills: creating it and loading
        // it are separate steps, and an unfilled view is only hidden.
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->visible, c.own_visible);
        // A position matters only for a visible view. The calls (1, 0), (3) and (8, 5) are
        // expected to give top centre, top right and bottom right.
        if (c.own_visible) {
            const Position expected[] = {Position::TopCentre, Position::TopRight, Position::BottomRight};
            EXPECT_EQ(own->position, expected[static_cast<int>(c.slot)]);
        }
        const auto first = c.slot == Slot::Adaptive ? BannerAdaptive_AdManager::statics.Instance->bannerView
                           : c.slot == Slot::Standard
                               ? BannerNormal_AdManager::statics.Instance->bannerView
                               : RectBanner_AdManager::statics.Instance->bannerViewRect;
        ASSERT_TRUE(first);
        EXPECT_EQ(first->visible(), c.first_visible);
    }
}

// Each paid impression is reported once, by the manager that owns the unit, though the banner events are
// shared.
TEST(SecondNetworkSlots, EachPaidImpressionIsReportedOnceByItsOwner) {
    adtest::AdFixture f{options()};
    f.start();
    // By 4.5 s the coordinator has requested both banners. The MREC is requested separately, and
    // the next second lets it load before the three slots are shown.
    f.run(4.5);
    ApplovinMREC_AdManager::statics.Instance->Request_ApplovinMRECAd();
    f.run(1.0);
    ApplovinABannerMM_AdManager::statics.Instance->ShowBannerAd(1, 0);
    ApplovinNBannerMM_AdManager::statics.Instance->ShowBannerAd(3);
    ApplovinMREC_AdManager::statics.Instance->ShowMRECAd(8, 5);
    f.run(1.0);
    for (const std::string& unit : {adaptive_unit, standard_unit, mrec_unit}) {
        SCOPED_TRACE(unit);
        int reported = 0;
        for (const auto& event : f.ads().analytics().events()) {
            const auto named = std::find_if(event.params.begin(), event.params.end(),
                                            [](const auto& param) { return param.name == "ad_unit_name"; });
            // The order of the tests matters: the end iterator must be ruled out before it is
            // dereferenced, and std::get throws if the value does not hold a string.
            if (event.name == "ad_impression" && named != event.params.end() &&
                std::get<std::string>(named->value) == unit) {
                ++reported;
            }
        }
        // The journal proves that the SDK paid once, the analytics count that one manager
        // answered. If the adaptive and standard managers both handled a shared banner event,
        // reported would be 2 for a single payment.
        EXPECT_EQ(count_of(f, unit, "revenue paid 0.0015"), 1);
        EXPECT_EQ(reported, 1);
    }
}

// The reconnect pair requests only the units that have not loaded, and never starts the SDK.
TEST(SecondNetworkCoordinator, ReconnectRequestsWhatHasNotLoaded) {
    struct Case {
        bool standard, adaptive, mrec, app_open; // loaded before the pass
    };
    const Case cases[] = {{false, false, false, false}, {true, true, true, true}, {true, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standard << c.adaptive << c.mrec << c.app_open);
        // Starting offline keeps the first run from requesting anything. The loaded flags can then
        // be set by hand and the connection restored, so that the requests below come from the
        // reconnect pass.
        adtest::AdFixture f{options(4096, 0)};
        f.start();
        ApplovinNBannerMM_AdManager::statics.Instance->isBannerAdLoaded = c.standard;
        ApplovinABannerMM_AdManager::statics.Instance->isBannerAdLoaded = c.adaptive;
        ApplovinMREC_AdManager::statics.Instance->isMRECAdLoaded = c.mrec;
        ApplovinAppopen_AdManager::statics.Instance->isAppopenAdLoaded = c.app_open;
        f.set_reachability(engine::Reachability::LocalNetwork);
        Applovin_AdsManager::statics.Instance->StartCoroutine("InitAdmobSDK_OnInternet");
        // One second is enough for the requests. In the mixed row (true, false, true, false) only
        // the adaptive and app-open units may appear.
        f.run(1.0);
        EXPECT_EQ(requested(f, standard_unit), !c.standard);
        EXPECT_EQ(requested(f, adaptive_unit), !c.adaptive);
        EXPECT_EQ(requested(f, mrec_unit), !c.mrec);
        EXPECT_EQ(requested(f, app_open_unit), !c.app_open);
        EXPECT_EQ(f.count(AdNetwork::Second, "initialize"), 0);
        // Requests have gone out although the flag is still false: unlike the menu visit, this
        // pass does not wait for the network to have started.
        EXPECT_EQ(Applovin_AdsManager::statics._isInitialized, std::optional<bool>(false));
    }
}

// One retry in the manager's life, after a load or a display failure, whichever comes first.
TEST(SecondNetworkAppOpen, RetriesOnceInItsLife) {
    struct Case {
        const char* name;
        Draw fill;
        Draw show_fails;
        int shows;
        int loads;
        bool retried;
    };
    // The first load counts too. Two load failures: load, retry, then nothing. Two display
    // failures: load, failed show, retry load, failed show, then nothing. Mixed: the first load
    // fails, its retry fills, and the failed show finds the retry spent. Dismissed: the load and
    // the reload after dismissal also make 2, but _retryOnce stays false, which is why the flag is
    // checked besides the count.
    const Case cases[] = {
        {"two load failures", Draw::never(), Draw::never(), 0, 2, true},
        {"two display failures", Draw::always(), Draw::always(), 2, 2, true},
        {"load failure, then display failure", Draw::of({false, true}), Draw::always(), 1, 2, true},
        {"shown and dismissed: the reload is no retry", Draw::always(), Draw::never(), 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = options();
        auto& rule = o.world.network2.formats[AdFormat::AppOpen];
        rule.fill = c.fill;
        rule.show_fails = c.show_fails;
        adtest::AdFixture f{o};
        f.start();
        f.run(4.0);
        ApplovinAppopen_AdManager::statics.Instance->RequestApplovin_AppOpenAds();
        f.run(2.0);
        for (int i = 0; i < c.shows; ++i) {
            // Ten seconds after each show leave time for the ad to end and the following load to
            // finish, so the next show has an ad to work with.
            ApplovinAppopen_AdManager::statics.Instance->ShowAppOpenAd();
            f.run(10.0);
        }
        f.run(5.0);
        EXPECT_EQ(count_of(f, app_open_unit, "load app_open"), c.loads);
        EXPECT_EQ(ApplovinAppopen_AdManager::statics.Instance->_retryOnce, c.retried);
    }
}

// Both load failures clear the app-open guard; a display failure leaves it.
TEST(SecondNetworkAppOpen, LoadFailuresClearTheGuard) {
    auto o = options();
    // Draws are used up in order: the first load and its retry fail, and the third load, asked for
    // by hand, fills so that a display failure can follow.
    o.world.network2.formats[AdFormat::AppOpen].fill = Draw::of({false, false, true});
    o.world.network2.formats[AdFormat::AppOpen].show_fails = Draw::always();
    adtest::AdFixture f{o};
    f.start();
    f.run(4.0);
    ApplovinAppopen_AdManager::statics.Instance->RequestApplovin_AppOpenAds();
    // The guard is set by hand before each answer, so finding it false afterwards proves that this
    // particular failure cleared it. Each 0.6 s step is long enough for one answer and too short
    // for two, as the counts 1 and 2 confirm.
    All_AdsManager::statics._AdShownCheckForAppOpen = true;
    f.run(0.6);
    EXPECT_EQ(count_of(f, app_open_unit, "load failed: NoFill"), 1);
    EXPECT_FALSE(All_AdsManager::statics._AdShownCheckForAppOpen);
    All_AdsManager::statics._AdShownCheckForAppOpen = true;
    f.run(0.6);
    EXPECT_EQ(count_of(f, app_open_unit, "load failed: NoFill"), 2);
    EXPECT_FALSE(All_AdsManager::statics._AdShownCheckForAppOpen);

    // No retry is left, so a later load must be asked for; the reload after a dismissal has no gate.
    ApplovinAppopen_AdManager::statics.Instance->LoadAppOpenAd();
    f.run(0.6);
    ASSERT_TRUE(platform::network2::Sdk::get().app_open_ready(app_open_unit));
    All_AdsManager::statics._AdShownCheckForAppOpen = true;
    ApplovinAppopen_AdManager::statics.Instance->ShowAppOpenAd();
    f.run(0.6);
    EXPECT_EQ(count_of(f, app_open_unit, "display failed: DisplayFailed"), 1);
    EXPECT_TRUE(All_AdsManager::statics._AdShownCheckForAppOpen);
}

// The banners hidden for an app-open ad come back when it is dismissed and when its show fails.
TEST(SecondNetworkAppOpen, BannersComeBackAfterTheAd) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "show failed" : "dismissed");
        auto o = options();
        o.world.network2.formats[AdFormat::AppOpen].show_fails = fails ? Draw::always() : Draw::never();
        adtest::AdFixture f{o};
        f.start();
        f.run(4.5);
        ApplovinAppopen_AdManager::statics.Instance->RequestApplovin_AppOpenAds();
        ApplovinNBannerMM_AdManager::statics.Instance->ShowBannerAd(3);
        f.run(1.0);
        auto& sdk = platform::network2::Sdk::get();
        ASSERT_TRUE(sdk.banner(standard_unit)->visible);
        ApplovinAppopen_AdManager::statics.Instance->ShowAppOpenAd();
        // No frame has run since the call, so the banner must be hidden within ShowAppOpenAd
        // itself. The SDK is asked again at each check to read the current state.
        EXPECT_FALSE(sdk.banner(standard_unit)->visible);
        f.run(10.0);
        EXPECT_TRUE(sdk.banner(standard_unit)->visible);
    }
}

// A position code is outside input: one out of range creates or moves nothing and says why.
TEST(SecondNetworkSlots, PositionCodesOutOfRangePlaceNothing) {
    // One code lies below zero, the other just above 8, the highest code these tests pass
    // elsewhere.
    for (const int code : {-1, 9}) {
        SCOPED_TRACE(code);
        auto o = options();
        // The code is written before the managers wake, so it is already in place when they first
        // run. It is captured by value because the fixture calls this function later.
        o.before_wake = [code](engine::GameObject& hub) {
            hub.GetComponentInChildren<ApplovinMREC_AdManager>(true)->MRECAdPosition = code;
        };
        adtest::AdFixture f{o};
        f.start();
        ApplovinMREC_AdManager::statics.Instance->Request_ApplovinMRECAd();
        EXPECT_FALSE(requested(f, mrec_unit));
        EXPECT_TRUE(f.logged("MRec position code out of range: " + std::to_string(code)));
        // The handlers are still connected: only the unit is not placed.
        EXPECT_EQ(platform::network2::Sdk::get().mrec_events.load_failed.size(), 1u);

        // This banner is created first at its own valid position, top right, so the rejected
        // change has something to leave where it was.
        ApplovinABannerMM_AdManager::statics.Instance->Request_ApplovinBannerAds();
        ApplovinABannerMM_AdManager::statics.Instance->ChangeBannerPosition(code);
        EXPECT_EQ(platform::network2::Sdk::get().banner(adaptive_unit)->position, Position::TopRight);
        EXPECT_TRUE(f.logged("Banner position code out of range: " + std::to_string(code)));
    }
}

} // namespace
