/*
 * Checks the third network's start, its interstitial and rewarded requests, and what its event
 * handlers do to the hub's app-open guard, all against a simulated SDK. The start comes 1.5 s into
 * the run and the two requests follow it, so most tests run about 2.5 s before they show an ad.
 * Other tests call the requests or handlers directly, before that start, to examine them alone.
 * The guard is a static shared by both managers: it stays set after an ad closes and is cleared
 * when the reload answers.
 */
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network3/ISInterstitial_AdManager.h"
#include "mediation/network3/ISRewarded_AdManager.h"
#include "mediation/network3/IS_AdsManager.h"
#include "platform/ads/network3/Sdk.h"
#include "tests/mediation/support/AdFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using platform::AdNetwork;
using platform::InitOutcome;
using platform::network3::AdDescription;
using platform::network3::Error;
using platform::network3::Placement;

int count_of(adtest::AdFixture& f, const std::string& unit, const std::string& what) {
    const auto whats = f.whats(AdNetwork::Third, unit);
    return static_cast<int>(std::count(whats.begin(), whats.end(), what));
}

int interstitial_loads(adtest::AdFixture& f) {
    return count_of(f, "interstitial", "load");
}
int rewarded_loads(adtest::AdFixture& f) {
    return count_of(f, "rewarded", "load");
}
int inits(adtest::AdFixture& f) {
    return count_of(f, "", "init");
}

// RAM has no default because the gates differ: the start and the interstitial need more than 1000,
// the rewarded video more than 2500. Each test has to choose its side.
adtest::AdFixtureOptions options(int ram, int reachability = 2) {
    adtest::AdFixtureOptions o;
    o.ram_mb = ram;
    o.reachability = reachability;
    return o;
}

// Initialisation needs more RAM than Init_RAM (1000) and a network; it comes 1.5 s after the first run and
// the two requests follow it, each behind its own floor.
TEST(ThirdNetworkCoordinator, StartsOnceBehindItsGates) {
    // inits counts calls to the SDK, while initialised tells whether the SDK reported success, so
    // a start that fails has 1 and false.
    struct Case {
        const char* name;
        int ram;
        int reachability;
        InitOutcome outcome;
        int inits;
        int interstitial_loads;
        int rewarded_loads;
        bool initialised;
    };
    // With 1001 the start and the interstitial pass their floors of 1000 but the rewarded video,
    // at 2500, does not. A start that throws cuts off both requests; one that merely fails is
    // reported later, so the requests still go out and only the flag stays false.
    const Case cases[] = {
        {"ram at Init_RAM", 1000, 2, InitOutcome::Complete, 0, 0, 0, false},
        {"ram above Init_RAM", 1001, 2, InitOutcome::Complete, 1, 1, 0, true},
        {"ram above both floors", 2501, 1, InitOutcome::Complete, 1, 1, 1, true},
        {"offline", 4096, 0, InitOutcome::Complete, 0, 0, 0, false},
        {"start throws", 4096, 2, InitOutcome::Throw, 1, 0, 0, false},
        {"start fails", 4096, 2, InitOutcome::Fail, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = options(c.ram, c.reachability);
        o.world.network3.init.outcome = c.outcome;
        o.world.network3.init.message = "boom";
        adtest::AdFixture f{o};
        f.start();
        EXPECT_EQ(IS_AdsManager::statics._isInitialized, std::optional<bool>(false));
        // At 1.4 s the 1.5 s delay is still running. By 2.4 s the call, both requests and the
        // SDK's report have had time to happen.
        f.run(1.4);
        EXPECT_EQ(inits(f), 0);
        f.run(1.0);
        EXPECT_EQ(inits(f), c.inits);
        EXPECT_EQ(interstitial_loads(f), c.interstitial_loads);
        EXPECT_EQ(rewarded_loads(f), c.rewarded_loads);
        EXPECT_EQ(IS_AdsManager::statics._isInitialized, std::optional<bool>(c.initialised));
        EXPECT_EQ(f.logged("Exception Generatedboom"), c.outcome == InitOutcome::Throw);
    }
}

TEST(ThirdNetworkCoordinator, RequestsFollowTheStartBy20And40Milliseconds) {
    adtest::AdFixture f{options(4096)};
    f.start();
    f.run(2.0);
    // The value -1 marks a record that was never found. It makes the checks below fail: a missing
    // start would be 2.5 s away from the expected 1.5.
    double init = -1, interstitial = -1, rewarded = -1;
    for (const auto& r : f.ads().journal().records()) {
        if (r.network != AdNetwork::Third || (r.what != "init" && r.what != "load")) {
            continue;
        }
        (r.what == "init" ? init : r.unit == "interstitial" ? interstitial : rewarded) = r.time;
    }
    // Delayed calls fire on frames, not at exact times: 0.02 s is 1.2 frames and 0.04 s is 2.4
    // frames at 60 per second. The tolerance of two frames absorbs that rounding.
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(init, 1.5, 2 * frame);
    EXPECT_NEAR(interstitial - init, 0.02, 2 * frame);
    EXPECT_NEAR(rewarded - init, 0.04, 2 * frame);
}

// Each floor is strict; the rewarded request makes no reachability test of its own.
TEST(ThirdNetworkRequests, FloorsAreStrictAndOnlyInterstitialsNeedTheNetwork) {
    struct Case {
        int ram;
        int reachability;
        int interstitial_loads;
        int rewarded_loads;
    };
    // The values 2000 and 2500 are both still too little for the rewarded video, and 2501 is the
    // first to pass. The offline row expects a rewarded load but no interstitial.
    const Case cases[] = {
        {1000, 2, 0, 0}, {1001, 2, 1, 0}, {2000, 2, 1, 0}, {2500, 2, 1, 0}, {2501, 2, 1, 1}, {4096, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ram " << c.ram << " reachability " << c.reachability);
        adtest::AdFixture f{options(c.ram, c.reachability)};
        f.start();
        // No game time has run since start(), so the coordinator's own requests at about 1.5 s
        // cannot add to these counts.
        ISInterstitial_AdManager::statics.Instance->RequestIS_InterstitialAds();
        ISRewarded_AdManager::statics.Instance->RequestIS_RewardedAds();
        EXPECT_EQ(interstitial_loads(f), c.interstitial_loads);
        EXPECT_EQ(rewarded_loads(f), c.rewarded_loads);
        auto& sdk = platform::network3::Sdk::get();
        // Handlers are connected only by a request that passes its gates: a refused one leaves the
        // event without subscribers, an accepted one adds exactly one.
        EXPECT_EQ(sdk.interstitial.ready.size(), static_cast<std::size_t>(c.interstitial_loads));
        EXPECT_EQ(sdk.rewarded_video.available.size(), static_cast<std::size_t>(c.rewarded_loads));
    }
}

// RAM equal to Init_RAM: the first run does not start the network, the hub's reconnect pass (an at-least
// test) does.
TEST(ThirdNetworkCoordinator, AtInitRamOnlyTheReconnectPassStarts) {
    adtest::AdFixture f{options(1000, 1)};
    f.start();
    // Six seconds are far beyond the 1.5 s delay, and the device is online throughout, so RAM
    // alone holds the start back: 1000 > 1000 is false, while the reconnect pass asks 1000 >=
    // 1000.
    f.run(6.0);
    EXPECT_EQ(inits(f), 0);
    f.set_reachability(engine::Reachability::LocalNetwork);
    f.run(1.6);
    EXPECT_EQ(inits(f), 1);
}

// A second start while the first still waits for the SDK's event requests again, without subscribing again.
TEST(ThirdNetworkCoordinator, StartingAgainRequestsAgainWithoutSubscribingAgain) {
    auto o = options(4096);
    // The SDK's report is put off to about 1.5 + 5 = 6.5 s, which leaves room for a second start
    // while the flag is still false.
    o.world.network3.init.delay = 5.0;
    adtest::AdFixture f{o};
    f.start();
    f.run(1.6);
    ASSERT_EQ(inits(f), 1);
    IS_AdsManager::statics.Instance->InitISSDK_OnInternet();
    f.run(1.6);
    EXPECT_EQ(inits(f), 2);
    EXPECT_EQ(interstitial_loads(f), 2);
    EXPECT_EQ(rewarded_loads(f), 2);
    EXPECT_EQ(IS_AdsManager::statics._isInitialized, std::optional<bool>(false));
    auto& sdk = platform::network3::Sdk::get();
    // One subscriber per event must remain after two starts. With a second one, every close would
    // reload twice and every reward or impression would be handled twice.
    EXPECT_EQ(sdk.interstitial.closed.size(), 1u);
    EXPECT_EQ(sdk.rewarded_video.rewarded.size(), 1u);
    EXPECT_EQ(sdk.init_completed.size(), 1u);
    EXPECT_EQ(sdk.impression_data.size(), 1u);
    // This brings the total to 7.2 s, past the 6.5 s at which the first start is due to be
    // reported.
    f.run(4.0);
    EXPECT_EQ(IS_AdsManager::statics._isInitialized, std::optional<bool>(true));
}

// The app-open guard, handler by handler, from either start value.
TEST(ThirdNetworkHandlers, SetAndClearTheAppOpenGuard) {
    adtest::AdFixture f{options(4096)};
    f.start();
    // The handlers receive default-built values because only their effect on the guard is checked.
    // The lambdas below capture these by reference, so they must be declared before the table and
    // outlive it.
    const AdDescription ad;
    const Error error{1, "No fill."};
    const Placement placement;
    struct Case {
        const char* handler;
        std::function<void()> call;
        bool guard;
    };
    // Opening, showing, clicking, closing and rewarding all set the guard. A load that is answered
    // either way, a video becoming unavailable and a failed show all clear it.
    const Case cases[] = {
        {"interstitial ready",
         [&] { ISInterstitial_AdManager::statics.Instance->InterstitialOnAdReadyEvent(ad); }, false},
        {"interstitial load failed",
         [&] { ISInterstitial_AdManager::statics.Instance->InterstitialOnAdLoadFailed(error); }, false},
        {"interstitial opened",
         [&] { ISInterstitial_AdManager::statics.Instance->InterstitialOnAdOpenedEvent(ad); }, true},
        {"interstitial clicked",
         [&] { ISInterstitial_AdManager::statics.Instance->InterstitialOnAdClickedEvent(ad); }, true},
        {"interstitial show succeeded",
         [&] { ISInterstitial_AdManager::statics.Instance->InterstitialOnAdShowSucceededEvent(ad); }, true},
        {"interstitial show failed",
         [&] { ISInterstitial_AdManager::statics.Instance->InterstitialOnAdShowFailedEvent(error, ad); },
         false},
        {"interstitial closed",
         [&] { ISInterstitial_AdManager::statics.Instance->InterstitialOnAdClosedEvent(ad); }, true},
        {"rewarded opened", [&] { ISRewarded_AdManager::statics.Instance->RewardedVideoOnAdOpenedEvent(ad); },
         true},
        {"rewarded closed", [&] { ISRewarded_AdManager::statics.Instance->RewardedVideoOnAdClosedEvent(ad); },
         true},
        {"rewarded available",
         [&] { ISRewarded_AdManager::statics.Instance->RewardedVideoOnAdAvailable(ad); }, false},
        {"rewarded unavailable",
         [&] { ISRewarded_AdManager::statics.Instance->RewardedVideoOnAdUnavailable(); }, false},
        {"rewarded show failed",
         [&] { ISRewarded_AdManager::statics.Instance->RewardedVideoOnAdShowFailedEvent(error, ad); }, false},
        {"rewarded",
         [&] { ISRewarded_AdManager::statics.Instance->RewardedVideoOnAdRewardedEvent(placement, ad); },
         true},
        {"rewarded clicked",
         [&] { ISRewarded_AdManager::statics.Instance->RewardedVideoOnAdClickedEvent(placement, ad); }, true},
    };
    for (const Case& c : cases) {
        // Starting from both values proves that the handler writes the guard. One that left it
        // alone would pass from one value and fail from the other.
        for (const bool before : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.handler << " from " << before);
            All_AdsManager::statics._AdShownCheckForAppOpen = before;
            c.call();
            EXPECT_EQ(All_AdsManager::statics._AdShownCheckForAppOpen, c.guard);
        }
    }
}

// Each close reloads once; the guard stays set from the close until the reload answers. Every event reaches
// its handler once, so each impression is reported once.
TEST(ThirdNetworkInterstitial, TwentyShowsReloadOnceEach) {
    adtest::AdFixture f{options(4096)};
    f.start();
    f.run(2.5);
    auto& sdk = platform::network3::Sdk::get();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(sdk.interstitial_ready());
        ISInterstitial_AdManager::statics.Instance->ShowInterstitialAd();
        // The show needs these frames to begin. Without them showing() could still be null and the
        // wait below would end at once, before any ad had appeared.
        f.frames(2);
        // The limit counts frames: 1200 are 20 s at 60 per second. An ad that never closes fails
        // here instead of hanging the test.
        ASSERT_TRUE(f.process()->run_until([&] { return f.ads().showing() == nullptr; }, 1200));
        EXPECT_TRUE(All_AdsManager::statics._AdShownCheckForAppOpen);
        f.run(1.0);
        EXPECT_FALSE(All_AdsManager::statics._AdShownCheckForAppOpen);
    }
    // One load from the start plus one after each of the 20 closes makes 21.
    EXPECT_EQ(interstitial_loads(f), 21);
    EXPECT_EQ(count_of(f, "interstitial", "closed"), 20);
    EXPECT_EQ(f.log_count("InterstitialOnAdClosedEvent"), 20u);
    // The events are held in one local object so that begin and end belong to the same container.
    const auto events = f.ads().analytics().events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) {
                                // The emptiness test must come before params[0] is read. The
                                // expected text is wrapped in the parameter's own variant type,
                                // because variants compare equal only when both hold the same
                                // alternative.
                                return e.name == "ad_impression" && !e.params.empty() &&
                                       e.params[0].value ==
                                           decltype(e.params[0].value)(std::string("ironSource"));
                            }),
              20);
}

// The reward reaches the entry point's pending callback once, whatever the SDK repeats; a video closed before
// its reward leaves the callback unrun and the guard set.
TEST(ThirdNetworkRewarded, RelaysTheRewardOnce) {
    struct Case {
        const char* name;
        platform::ViewerAction action;
        // Counts the extra reward events sent after the first: with 2 the handler hears of the
        // reward three times, yet the callback may run only once.
        int repeat_reward;
        int runs;
    };
    const Case cases[] = {
        {"watched", platform::ViewerAction::WatchToEnd, 0, 1},
        {"watched, reward repeated", platform::ViewerAction::WatchToEnd, 2, 1},
        {"closed early", platform::ViewerAction::CloseEarly, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = options(4096);
        auto& rule = o.world.network3.formats[platform::AdFormat::Rewarded];
        rule.viewer.action = c.action;
        rule.repeat_reward = c.repeat_reward;
        adtest::AdFixture f{o};
        f.start();
        f.run(2.5);
        ASSERT_TRUE(platform::network3::Sdk::get().rewarded_video_available());
        int runs = 0;
        // Starts true and turns false for good once a run happens off the main thread. It stays
        // true when the callback never runs, as in the early-close case.
        bool on_main = true;
        NewAdsSettings_RC::statics.Instance->ShowRewardedAd([&] {
            ++runs;
            on_main = on_main && f.on_main_thread();
        });
        f.frames(2);
        ASSERT_TRUE(f.process()->run_until([&] { return f.ads().showing() == nullptr; }, 1200));
        // Checked at the moment the ad is gone, before a reload can answer and clear the guard.
        EXPECT_TRUE(All_AdsManager::statics._AdShownCheckForAppOpen);
        EXPECT_EQ(runs, c.runs);
        EXPECT_TRUE(on_main);
        // The first load plus the reload made on closing. The count is the same when the video is
        // closed early, so reloading does not depend on the reward.
        EXPECT_EQ(rewarded_loads(f), 2);
    }
}

} // namespace
