/*
 * Runs the hub against a simulated device, clock and set of ad networks, and checks what it leaves
 * behind: statics, stored preferences, log lines, analytics events and the ad journal. Each test
 * builds an AdFixture, wakes the hub with start(), and lets simulated time pass with run() or
 * frames(). Tests of load requests note a journal position before the action, then compare the
 * units and the spacing of the first network's loads recorded after it. Tables of cases build a
 * fresh fixture per row, while timelines keep one fixture and check running totals.
 */
#include "mediation/hub/All_AdsManager.h"

#include "engine/media/AudioListener.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/network3/IS_AdsManager.h"
#include "tests/mediation/support/AdFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using adtest::AdFixture;
using engine::Reachability;
using platform::AdNetwork;

namespace {

// In a debug build the first network's managers use the published test units; release keeps the settings'.
constexpr engine::BuildKind kRelease = engine::BuildKind::Release;

// The instance is looked up at each call, because a loop over cases builds a new hub per fixture.
// It dereferences without a check, so call it only after start().
All_AdsManager& hub() {
    return *All_AdsManager::statics.Instance;
}

// Units of the first network's load requests, in order, from the journal position `from` on.
std::vector<std::string> loads_since(AdFixture& f, std::size_t from) {
    std::vector<std::string> units;
    const auto records = f.ads().journal().records();
    for (std::size_t i = from; i < records.size(); ++i) {
        const auto& r = records[i];
        // rfind with position 0 can match only at the beginning, so this is a prefix test: "load
        // banner" passes, "initialize" and "show" do not.
        if (r.network == AdNetwork::First && r.what.rfind("load ", 0) == 0) {
            units.push_back(r.unit);
        }
    }
    return units;
}

// The filter is the same as in loads_since, so for one journal position the time at index i
// belongs to the unit at index i there.
std::vector<double> load_times_since(AdFixture& f, std::size_t from) {
    std::vector<double> times;
    const auto records = f.ads().journal().records();
    for (std::size_t i = from; i < records.size(); ++i) {
        if (records[i].network == AdNetwork::First && records[i].what.rfind("load ", 0) == 0) {
            times.push_back(records[i].time);
        }
    }
    return times;
}

void expect_gaps(const std::vector<double>& times, const std::vector<double>& gaps) {
    // Five loads have four gaps. The fatal check leaves this helper on a mismatch, which keeps
    // times[i + 1] below within range.
    ASSERT_EQ(times.size(), gaps.size() + 1);
    // A wait can end only on a frame boundary, so a gap may be off by up to one frame of 1/60 s;
    // the 1e-6 absorbs rounding.
    constexpr double frame = 1.0 / 60.0;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_NEAR(times[i + 1] - times[i], gaps[i], frame + 1e-6) << "gap " << i;
    }
}

// Take this before the action under test: it is the index of the next record, so loads_since
// starts with what the action causes.
std::size_t journal_size(AdFixture& f) {
    return f.ads().journal().records().size();
}

} // namespace

TEST(All_AdsManagerWake, DeviceSetUpAndBuildKindSwitches) {
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        AdFixture f{{.build = debug ? engine::BuildKind::Debug : engine::BuildKind::Release,
                     .before_wake = [debug](engine::GameObject& object) {
                         // Every value here is the opposite of what waking has to leave, so the
                         // checks after start() pass only if the hub really writes each one.
                         All_AdsManager::statics.DailyRewardCheck = true;
                         All_AdsManager::statics.bannerIsshowing = true;
                         auto* h = object.GetComponent<All_AdsManager>();
                         h->isShowLogs = !debug;
                         h->isTestAds = !debug;
                         engine::Prefs::SetInt("change_unq_value", 1);
                         engine::Prefs::SetInt("showiEvent", 1);
                         engine::Prefs::SetInt("this_is_popup", 1);
                     }}};
        f.start();
        ASSERT_TRUE(All_AdsManager::statics.Instance);
        EXPECT_EQ(hub().isShowLogs, debug);
        EXPECT_EQ(hub().isTestAds, debug);
        ASSERT_TRUE(hub().InGame_Debug);
        EXPECT_EQ(hub().InGame_Debug->activeSelf(), debug);
        EXPECT_EQ(engine::Debug::logger_enabled(), debug);
        EXPECT_FALSE(engine::Device::multiTouchEnabled());
        EXPECT_EQ(engine::Device::sleepTimeout(), -1);
        EXPECT_FALSE(All_AdsManager::statics.DailyRewardCheck);
        EXPECT_FALSE(All_AdsManager::statics.bannerIsshowing);
        // The fallback of -1 tells a key that was stored as 0 from a key that was deleted or never
        // written.
        for (const char* key : {"change_unq_value", "showiEvent", "this_is_popup"}) {
            EXPECT_EQ(engine::Prefs::GetInt(key, -1), 0) << key;
        }

        // The hub and everything placed under it survive scene loads.
        f.load_scene("MainMenu");
        f.load_scene("Classic_Mode");
        EXPECT_TRUE(All_AdsManager::statics.Instance);
        EXPECT_TRUE(NewAdsSettings_RC::statics.Instance);
        EXPECT_TRUE(IS_AdsManager::statics.Instance);
    }
}

TEST(All_AdsManagerWake, TextureDetailFollowsRam) {
    // Each threshold is tested on both sides: 1023 MB gives limit 3 and 1024 gives 2, 2047 gives 2
    // and 2048 gives 1, 4095 gives 1 and 4096 gives 0.
    const struct {
        int ram;
        int limit;
    } cases[] = {{1023, 3}, {1024, 2}, {2047, 2}, {2048, 1}, {4095, 1}, {4096, 0}};
    for (const auto& c : cases) {
        AdFixture f{{.ram_mb = c.ram}};
        f.start();
        EXPECT_EQ(engine::Device::textureMipmapLimit(), c.limit) << c.ram << " MB";
    }
}

TEST(All_AdsManagerWake, SecondHubDestroysItsObjectAndKeepsTheFirst) {
    AdFixture f;
    f.start();
    // The address is kept to prove identity: after the second hub has come and gone, Instance must
    // still be this very object, not merely set.
    All_AdsManager* first = All_AdsManager::statics.Instance.get();
    engine::GameObject* copy = nullptr;
    {
        engine::BuildScope scope;
        copy = &engine::GameObject::Create("All_AdsManager (2)");
        copy->AddComponent<All_AdsManager>();
    }
    f.frames(2);
    EXPECT_EQ(All_AdsManager::statics.Instance.get(), first);
    EXPECT_EQ(engine::GameObject::Find("All_AdsManager (2)"), nullptr);
    // Only the first hub's subscription is left: one return to the foreground logs one line.
    f.p().log().clear();
    f.ads().leave_app();
    f.frames(2);
    // A second hub that stayed subscribed after its object was destroyed would log the same line
    // again and make this 2.
    EXPECT_EQ(f.log_count("App State is Background"), 1u);
}

// Start-up initialises the first network when RAM is more than Init_RAM (1000); the reconnect pass after the
// next reachability change when RAM is at least Init_RAM.
TEST(All_AdsManagerStartUp, RamAndReachabilityGates) {
    // The counts are running totals. At 1001 MB the start-up already initialises, so the reconnect
    // adds nothing and the total stays 1. At 4096 MB the RAM is enough but the device is offline
    // at launch, so the only call comes with the reconnect.
    const struct {
        int ram;
        int reachability;
        int inits_at_start;
        int inits_after_reconnect;
    } cases[] = {{999, 2, 0, 0}, {1000, 2, 0, 1}, {1001, 2, 1, 1}, {4096, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ram) + " MB, reachability " + std::to_string(c.reachability));
        AdFixture f{{.ram_mb = c.ram, .reachability = c.reachability}};
        f.start();
        // Right after start() the state is a definite false, which differs from the empty optional
        // that a failed initialisation leaves.
        EXPECT_EQ(All_AdsManager::statics._isInitialized, std::optional<bool>(false));
        f.run(1.0);
        EXPECT_EQ(f.count(AdNetwork::First, "initialize"), c.inits_at_start);
        f.run(5.5);
        f.set_reachability(Reachability::Carrier);
        f.run(1.0);
        EXPECT_EQ(f.count(AdNetwork::First, "initialize"), c.inits_after_reconnect);
        // Comparing the optional with true gives false for both false and empty, so only a
        // completed initialisation counts here.
        EXPECT_EQ(All_AdsManager::statics._isInitialized == true, c.inits_after_reconnect == 1);
    }
}

TEST(All_AdsManagerStartUp, InitialisesAt100msThenRequestsFiveFormats) {
    AdFixture f{{.build = kRelease}};
    f.start();
    // The 0.1 s delay is measured from the end of start(), on the same clock as the journal times.
    const double started = engine::Time::realtimeSinceStartup();
    f.run(2.0);
    const auto records = f.ads().journal().records();
    const auto init =
        std::find_if(records.begin(), records.end(), [](const auto& r) { return r.what == "initialize"; });
    ASSERT_NE(init, records.end());
    EXPECT_NEAR(init->time - started, 0.1, 1.0 / 60.0 + 1e-6);
    // The rectangle, app-open and rewarded units are missing from this list because they wait for
    // InitAds_onMainMenu or a reconnect pass.
    EXPECT_EQ(loads_since(f, 0),
              (std::vector<std::string>{"n1-int-0", "n1-int-fo", "n1-banner", "n1-adaptive", "n1-ri-0"}));
    expect_gaps(load_times_since(f, 0), {0.05, 0.05, 0.05, 0.05});
    EXPECT_EQ(All_AdsManager::statics._isInitialized, std::optional<bool>(true));
}

TEST(All_AdsManagerStartUp, InitialisationOutcomes) {
    // The state has three values: true after success, empty after a reported failure, and false
    // when the SDK throws, because the exception leaves the initial false in place.
    const struct {
        platform::InitOutcome outcome;
        std::optional<bool> after_start;
        std::optional<bool> after_reconnect;
        bool exception_logged;
    } cases[] = {
        {platform::InitOutcome::Complete, true, true, false},
        {platform::InitOutcome::Fail, std::nullopt, std::nullopt, false},
        {platform::InitOutcome::Throw, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        platform::AdWorld world;
        // The message is joined to the hub's own text without a space, which is why the expected
        // log line reads "Exception Generatedsdk start refused".
        world.network1.init = {c.outcome, 0.5, "sdk start refused"};
        AdFixture f{{.world = world}};
        f.start();
        f.run(2.0);
        EXPECT_EQ(All_AdsManager::statics._isInitialized, c.after_start);
        EXPECT_EQ(f.logged("Exception Generatedsdk start refused"), c.exception_logged);
        // Load requests follow only a completed initialisation; after a failure or an exception
        // the journal must hold none.
        EXPECT_EQ(loads_since(f, 0).empty(), c.outcome != platform::InitOutcome::Complete);
        f.run(4.0);
        f.set_reachability(Reachability::Carrier);
        f.run(2.0);
        // The simulated outcome does not change between attempts, so a second try after Fail or
        // Throw ends in the same state as the first.
        EXPECT_EQ(All_AdsManager::statics._isInitialized, c.after_reconnect);
        // Only a network that is not initialised is started again.
        EXPECT_EQ(f.count(AdNetwork::First, "initialize"),
                  c.outcome == platform::InitOutcome::Complete ? 1 : 2);
    }
}

TEST(All_AdsManagerReconnect, OfflineLaunchThenNetworkBack) {
    AdFixture f{{.reachability = 0, .build = kRelease}};
    f.start();
    f.run(10.0);
    EXPECT_EQ(All_AdsManager::statics._isInitialized, std::optional<bool>(false));
    EXPECT_EQ(IS_AdsManager::statics._isInitialized, std::optional<bool>(false));
    EXPECT_EQ(f.count(AdNetwork::First, "initialize"), 0);
    // Before initialisation this call must not set Init_MainMenuAds, or the later main-menu visit
    // would be taken for a repeat and request nothing.
    hub().InitAds_onMainMenu();
    EXPECT_FALSE(hub().Init_MainMenuAds);

    const std::size_t mark = journal_size(f);
    // The revenue reporter is counted from a baseline, so that a start made during launch is not
    // taken for one made by the reconnect.
    const int revenue_starts = f.ads().revenue().starts();
    f.set_reachability(Reachability::LocalNetwork);
    f.run(4.0);
    EXPECT_EQ(All_AdsManager::statics._isInitialized, std::optional<bool>(true));
    EXPECT_EQ(f.ads().revenue().starts(), revenue_starts + 1);
    EXPECT_EQ(f.count(AdNetwork::Third, "init"), 1);
    // Nothing could load while offline, so the reconnect pass requests all ten units, including
    // those that otherwise wait for the main menu.
    EXPECT_EQ(loads_since(f, mark),
              (std::vector<std::string>{"n1-mrec", "n1-adaptive", "n1-banner", "n1-int-0", "n1-int-fo",
                                        "n1-rv-0", "n1-rv-fo", "n1-ri-0", "n1-ao-0", "n1-ao-fo"}));
    // Nine gaps separate the ten loads. The eighth, from n1-ri-0 to n1-ao-0, is 0.4 s instead of
    // 0.2 s, and the whole pass takes 2.0 s, well inside the 4 s run above.
    expect_gaps(load_times_since(f, mark), {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.4, 0.2});

    // The next main-menu visit starts the menu requests.
    const std::size_t menu = journal_size(f);
    f.load_scene("MainMenu");
    // The reconnect pass did not set the menu flag, so this visit still sends its own five
    // requests, although the same units were already requested above.
    hub().InitAds_onMainMenu();
    EXPECT_TRUE(hub().Init_MainMenuAds);
    f.run(2.0);
    EXPECT_EQ(loads_since(f, menu),
              (std::vector<std::string>{"n1-mrec", "n1-ao-0", "n1-ao-fo", "n1-rv-0", "n1-rv-fo"}));
}

TEST(All_AdsManagerReconnect, SkipsLoadedFormatsAndAbsentCoordinators) {
    AdFixture f{
        {.reachability = 0, .before_wake = [](engine::GameObject& object) {
             for (const char* name : {"IS_AdsManager", "Applovin_AdsManager", "SolarEngine_Manager"}) {
                 // The children are removed immediately and before waking, so their managers never
                 // set an Instance and the hub has to run its passes without them.
                 engine::Object::DestroyImmediate(object.transform().Find(name)->gameObject());
             }
         }}};
    f.start();
    f.run(6.0);
    f.set_reachability(Reachability::Carrier);
    f.run(4.0);
    EXPECT_EQ(All_AdsManager::statics._isInitialized, std::optional<bool>(true));
    EXPECT_EQ(f.count(AdNetwork::Third, "init"), 0);
    EXPECT_EQ(f.ads().revenue().starts(), 0);

    // Every format loaded: a second reconnection initialises nothing and requests nothing.
    const std::size_t mark = journal_size(f);
    // Going offline runs no pass by itself. The return comes 6 s after the previous reconnection,
    // a spacing that CooldownAbsorbsAChange shows to be long enough.
    f.set_reachability(Reachability::None);
    f.run(2.0);
    f.set_reachability(Reachability::LocalNetwork);
    f.run(4.0);
    // The count covers the whole test, so 1 means that the first reconnection initialised the
    // network and the second left it alone.
    EXPECT_EQ(f.count(AdNetwork::First, "initialize"), 1);
    EXPECT_TRUE(loads_since(f, mark).empty());
}

// A reachability change inside the cooldown is recorded and absorbed: nothing runs until the next change.
TEST(All_AdsManagerReconnect, CooldownAbsorbsAChange) {
    AdFixture f;
    f.start();
    // The change at 8 s comes 2 s after a pass and is absorbed. Losing the network at 14 s neither
    // runs a pass nor starts a cooldown, since the change at 15 s passes. The last change comes 6
    // s after that one and passes too.
    const struct {
        double at;
        Reachability to;
        int passes; // the reporter's start step runs once per pass
    } timeline[] = {
        {6.0, Reachability::Carrier, 1},       {8.0, Reachability::LocalNetwork, 1}, // absorbed
        {14.0, Reachability::None, 1},         {15.0, Reachability::Carrier, 2},
        {21.0, Reachability::LocalNetwork, 3}, // carrier to local network is a reconnection too
    };
    const int at_start = f.ads().revenue().starts();
    for (const auto& step : timeline) {
        // Each step waits for an absolute game time, so the frames spent on checks do not push
        // later steps back.
        f.p().run_until([&] { return engine::Time::time() >= step.at; }, 100000);
        f.set_reachability(step.to);
        f.frames(2);
        EXPECT_EQ(f.ads().revenue().starts() - at_start, step.passes) << "at " << step.at;
    }
    // Ten seconds with no further change: a pass that had only been postponed would show here as a
    // fourth start.
    f.run(10.0);
    EXPECT_EQ(f.ads().revenue().starts() - at_start, 3);
}

TEST(All_AdsManagerMenu, MenuRequestsOnceAfterInitialisation) {
    AdFixture f{{.build = kRelease}};
    f.start();
    hub().InitAds_onMainMenu(); // not initialised yet: nothing, and the next visit tries again
    EXPECT_FALSE(hub().Init_MainMenuAds);
    f.run(2.0);
    const std::size_t mark = journal_size(f);
    // The second call finds Init_MainMenuAds set and does nothing; without that latch the list
    // below would hold ten loads instead of five.
    hub().InitAds_onMainMenu();
    hub().InitAds_onMainMenu();
    EXPECT_TRUE(hub().Init_MainMenuAds);
    f.run(2.0);
    EXPECT_EQ(loads_since(f, mark),
              (std::vector<std::string>{"n1-mrec", "n1-ao-0", "n1-ao-fo", "n1-rv-0", "n1-rv-fo"}));
    // The two rewarded requests wait 0.1 s each and the app-open ones 0.05 s, so the five requests
    // are spread over 0.3 s.
    expect_gaps(load_times_since(f, mark), {0.05, 0.05, 0.1, 0.1});
}

// Background: volume 0. Foreground: volume 1, and the app-open ad unless the guard is set or the first scene
// is active; the handler never changes the guard.
TEST(All_AdsManagerAppState, ForegroundShowsAppOpenUnlessGuardedOrFirstScene) {
    const struct {
        bool guard;
        const char* scene;
        bool shown;
    } cases[] = {{false, "MainMenu", true}, {true, "MainMenu", false}, {false, "Loading", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.guard ? ", guard set" : ""));
        AdFixture f{{.build = kRelease}};
        f.start();
        f.run(1.0);
        // The app-open unit is first requested by the menu call, and that call does nothing until
        // initialisation is complete, hence the second of run time before it.
        hub().InitAds_onMainMenu();
        f.run(3.0);
        // The fixture starts in "Loading", so the row for the first scene loads no scene at all.
        if (std::string(c.scene) != "Loading") {
            f.load_scene(c.scene);
        }
        // The guard is set last, just before the app is left, so that nothing in start-up or the
        // scene load can change the value under test.
        All_AdsManager::statics._AdShownCheckForAppOpen = c.guard;
        f.ads().leave_app();
        f.frames(2);
        EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
        f.ads().return_to_app();
        f.frames(2);
        EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
        // The journal for this unit also holds its load, so the shows are counted separately.
        const auto whats = f.whats(AdNetwork::First, "n1-ao-0");
        EXPECT_EQ(std::count(whats.begin(), whats.end(), "show") == 1, c.shown);
        EXPECT_EQ(All_AdsManager::statics._AdShownCheckForAppOpen, c.guard);
    }
}

TEST(All_AdsManagerBanners, HideBeforeAppOpenAndRestoreByScene) {
    const struct {
        const char* scene;
        bool adaptive;
        bool standard;
    } cases[] = {{"MainMenu", true, true}, {"Classic_Mode", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        AdFixture f;
        f.start();
        f.run(4.0);
        // The second network's rectangle has to be requested before its view can be checked, and
        // the wait after this call lets all three banners come into being.
        Applovin_AdsManager::statics.Instance->InitAds_onMainMenu();
        f.run(4.0);
        f.load_scene(c.scene);
        auto& n2 = f.ads().network2();
        // The checks below dereference these views, so a missing one has to end the test here.
        ASSERT_TRUE(n2.banner("n2-adaptive") && n2.banner("n2-banner") && n2.mrec("n2-mrec"));
        // The rectangle is shown explicitly so that hiding it below is a visible change.
        n2.show_mrec("n2-mrec");

        hub().hide_banner_rectangle_adaptive_bfr_app_open();
        EXPECT_FALSE(n2.banner("n2-adaptive")->visible);
        EXPECT_FALSE(n2.banner("n2-banner")->visible);
        EXPECT_FALSE(n2.mrec("n2-mrec")->visible);

        // Restoring depends on the active scene: MainMenu brings back both banners, Classic_Mode
        // only the standard one. The rectangle stays hidden in both, although it was visible
        // before the hide.
        hub().show_banner_rectangle_adaptive_after_app_open();
        EXPECT_EQ(n2.banner("n2-adaptive")->visible, c.adaptive);
        EXPECT_EQ(n2.banner("n2-banner")->visible, c.standard);
        EXPECT_FALSE(n2.mrec("n2-mrec")->visible);
        if (c.adaptive) {
            EXPECT_EQ(n2.banner("n2-adaptive")->position, platform::network2::Position::BottomCentre);
        }
    }
}

TEST(All_AdsManagerFacade, EventNamesAndGates) {
    const struct {
        const char* what;
        bool online;
        // A plain function pointer is enough because the lambdas capture nothing; the hub is
        // passed in, since it exists only after each row's fixture has started.
        void (*call)(All_AdsManager&);
        // This is the exact list, in order. LogEvent sends even when offline, while names ending
        // in "_Online_Visit" need a connection: LogEventforsplash sends two events online but only
        // "splash_Visit" offline.
        std::vector<std::string> events;
    } cases[] = {
        {"LogEvent", true, [](All_AdsManager& h) { h.LogEvent("menu_open"); }, {"menu_open"}},
        {"LogEvent offline", false, [](All_AdsManager& h) { h.LogEvent("menu_open"); }, {"menu_open"}},
        {"online_event", true, [](All_AdsManager& h) { h.online_event("menu"); }, {"menu_Online_Visit"}},
        {"online_event offline", false, [](All_AdsManager& h) { h.online_event("menu"); }, {}},
        {"offline_event offline", false, [](All_AdsManager& h) { h.offline_event("menu"); }, {"menu_Visit"}},
        {"LogEventforsplash",
         true,
         [](All_AdsManager& h) { h.LogEventforsplash("splash"); },
         {"splash_Visit", "splash_Online_Visit"}},
        {"LogEventforsplash offline",
         false,
         [](All_AdsManager& h) { h.LogEventforsplash("splash"); },
         {"splash_Visit"}},
        {"call_backs_events",
         true,
         [](All_AdsManager& h) {
             // The event name is the two stored strings joined with nothing between them, "Store_"
             // and "RVD" giving "Store_RVD", so the separator has to be part of the first string.
             engine::Prefs::SetString("Screen_name", "Store_");
             engine::Prefs::SetString("Rvd_impression", "RVD");
             h.call_backs_events();
         },
         {"Store_RVD"}},
        {"call_backs_events, nothing stored", true, [](All_AdsManager& h) { h.call_backs_events(); }, {}},
        {"intersetial_events, nothing stored", true, [](All_AdsManager& h) { h.intersetial_events(); }, {}},
        {"intersetial_events",
         true,
         [](All_AdsManager& h) {
             // Interstitial events use their own pair of keys, so the two sources do not overwrite
             // each other's names.
             engine::Prefs::SetString("Screen_name_for_inter", "Menu_");
             engine::Prefs::SetString("inter_name", "Int");
             h.intersetial_events();
         },
         {"Menu_Int"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdFixture f{{.reachability = c.online ? 2 : 0}};
        f.start();
        // Start-up may send events of its own; only those after this position belong to the call.
        const std::size_t before = f.events().size();
        c.call(hub());
        const auto events = f.events();
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
                  c.events);
    }
}

TEST(All_AdsManagerFacade, LogLinesAreGated) {
    for (const bool debug : {true, false}) {
        AdFixture f{{.build = debug ? engine::BuildKind::Debug : engine::BuildKind::Release}};
        f.start();
        // This has to follow start(), because waking the hub sets the engine's log switch and
        // leaves it off in release.
        f.p().log().set_enabled(true); // read what the hub itself writes, whatever the engine's switch
        hub().LogEvent("menu_open");
        // Only the first of the two parts is stored. The joined name "Store_" is not empty, so the
        // event is not skipped and its log line can be checked.
        engine::Prefs::SetString("Screen_name", "Store_");
        hub().call_backs_events();
        EXPECT_EQ(f.logged("Logging an Event: menu_open"), debug);
        EXPECT_EQ(f.logged("Logging an Event: All_AdsManager"), debug);
    }
}

// A name built from stored strings that nothing wrote is empty: such an event is not sent, and each source
// says so once.
TEST(All_AdsManagerFacade, EmptyEventNamesAreSkippedAndLoggedOncePerSource) {
    AdFixture f;
    f.start();
    // Three rounds over both sources would give three lines each if the notice were repeated at
    // every skipped event.
    for (int i = 0; i < 3; ++i) {
        hub().call_backs_events();
        hub().intersetial_events();
    }
    const auto events = f.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), ""), 0);
    // The notice quotes the two preference keys, which tells the sources apart in the log.
    EXPECT_EQ(f.log_count("\"Screen_name\" + \"Rvd_impression\""), 1u);
    EXPECT_EQ(f.log_count("\"Screen_name_for_inter\" + \"inter_name\""), 1u);
}

// At most one unique event in any 3 s; an offline call still arms the latch.
TEST(All_AdsManagerFacade, UniqueEventLatch) {
    AdFixture f;
    f.start();
    // uneque_event puts this stored string in front of its argument, so "open" is sent as
    // "Garage_open".
    engine::Prefs::SetString("Screen_name", "Garage_");
    // The send at 0.5 s holds the latch until 3.5, so the call at 2.0 is dropped. At 4.0 the latch
    // is free but the device is offline: nothing is sent, yet the latch holds until 7.0 and blocks
    // the call at 6.0. The call at 7.5 sends the second event.
    const struct {
        double at;
        Reachability reachability;
        int sent_so_far;
    } timeline[] = {
        {0.5, Reachability::LocalNetwork, 1}, {2.0, Reachability::LocalNetwork, 1},
        {4.0, Reachability::None, 1},         {6.0, Reachability::LocalNetwork, 1},
        {7.5, Reachability::LocalNetwork, 2},
    };
    const auto sent = [&] {
        const auto events = f.events();
        return static_cast<int>(std::count(events.begin(), events.end(), "Garage_open"));
    };
    for (const auto& step : timeline) {
        f.p().run_until([&] { return engine::Time::time() >= step.at; }, 100000);
        f.set_reachability(step.reachability);
        hub().uneque_event("open");
        EXPECT_EQ(sent(), step.sent_so_far) << "at " << step.at;
    }
}

// The dependency check continues on a worker thread; what it finds reaches the main thread through the hub.
TEST(All_AdsManagerAnalytics, StartRetriedByReconnectAndPushHandlersSubscribedOnce) {
    platform::AdWorld world;
    // The first check, at start-up, gets Missing; the second, made by the reconnect pass, gets
    // Available.
    world.analytics.dependency = {platform::analytics::DependencyState::Missing,
                                  platform::analytics::DependencyState::Available};
    AdFixture f{{.world = world}};
    f.start();
    // The result crosses from a worker thread to the main thread, so a few frames have to pass
    // before its effects can be read.
    f.frames(3);
    auto& analytics = f.ads().analytics();
    EXPECT_FALSE(hub()._isAnalyticsInitialized);
    EXPECT_FALSE(analytics.collection_enabled());
    EXPECT_TRUE(f.logged("Could not resolve all analytics dependencies: Missing"));

    f.run(6.0);
    f.set_reachability(Reachability::Carrier);
    // The state, the log lines and the push handlers below depend on the result being delivered on
    // the main thread, which needs frames after the reachability change.
    f.frames(4);
    EXPECT_EQ(analytics.dependency_checks(), 2);
    EXPECT_TRUE(hub()._isAnalyticsInitialized);
    EXPECT_TRUE(analytics.collection_enabled());
    EXPECT_TRUE(f.logged("Enabling data collection."));
    EXPECT_TRUE(f.logged("Received Registration Token: "));
    // The handler is tested by its effect: a message delivered now must reach the hub's log with
    // the sender's name.
    analytics.push().deliver_message({"sender-7", {}});
    f.frames(2);
    EXPECT_TRUE(f.logged("Received a new message from: sender-7"));

    // A stale read starts the service once more: the handlers stay subscribed once.
    hub()._isAnalyticsInitialized = false;
    f.run(6.0);
    f.set_reachability(Reachability::LocalNetwork);
    f.frames(4);
    EXPECT_EQ(analytics.dependency_checks(), 3);
    // Three checks with two successful starts still leave one handler per event; a second
    // subscription would handle every message twice.
    EXPECT_EQ(analytics.push().on_token.size(), 1u);
    EXPECT_EQ(analytics.push().on_message.size(), 1u);
}
