/*
 * Shows full-screen ads on the simulated networks and checks which events arrive and in what
 * order. A harness loads and shows one ad, writing ad events, app state changes and engine pauses
 * into a single list, so their relative order can be compared. A table of cases drives it, with
 * one snapshot just after opening and one after the viewer is done. The remaining tests load two
 * ads to check refused shows, destruction while on screen, and a viewer that waits to be moved on
 * by hand.
 */
#include "AdFixture.h"
#include "platform/ads/network1/FullScreenAd.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using Events = std::vector<std::string>;

// Loads one full-screen ad of a network and format and shows it, writing every event it raises, the app's
// background and foreground, and the engine's pauses into `events`.
class ShowHarness {
public:
    // The handlers capture this and the probe points at events, so the harness must stay where it
    // was built and must outlive any further running of the process.
    ShowHarness(AdFixture& f, AdNetwork network, AdFormat format)
        : f_(f), network_(network), format_(format) {
        engine::GameObject::Create("probe").AddComponent<PauseProbe>(events);
        // Connected whichever network is under test: the first network's app state signal also
        // fires when an ad of the second network sends the viewer away.
        f_.platform().network1().app_state_changed.connect([this](network1::AppPhase phase) {
            events.push_back(phase == network1::AppPhase::Background ? "background" : "foreground");
        });
        start_and_load();
        // Covers both the start and the load, which are requested back to back without waiting in
        // between.
        f_.run(1.2);
    }

    void show();

    Events events;

private:
    void start_and_load();

    AdFixture& f_;
    AdNetwork network_;
    AdFormat format_;
    // Used for the first network only, whose ads are objects; the others are shown through their
    // SDK by unit or by format.
    std::shared_ptr<network1::FullScreenAd> ad_;
};

// Handlers of the second and third networks sit on the SDK and are connected here, before anything
// starts. Those of the first network belong to the ad object, which does not exist until the load
// completes, so show() connects them.
void ShowHarness::start_and_load() {
    AdPlatform& ap = f_.platform();
    switch (network_) {
    case AdNetwork::First: {
        ap.network1().initialize({});
        // Keeps the loaded ad alive in the harness; a failed load leaves the pointer empty, which
        // show() checks.
        auto keep = [this](std::shared_ptr<network1::FullScreenAd> ad, auto) { ad_ = std::move(ad); };
        if (format_ == AdFormat::Interstitial) {
            ap.network1().load_interstitial("u", {}, keep);
        } else if (format_ == AdFormat::Rewarded) {
            ap.network1().load_rewarded("u", {}, keep);
        } else {
            ap.network1().load_rewarded_interstitial("u", {}, keep);
        }
        break;
    }
    // This branch handles app-open ads only and does not look at the format.
    case AdNetwork::Second: {
        auto& e = ap.network2().app_open_events;
        e.revenue_paid.connect([this](auto&&...) { events.push_back("paid"); });
        e.clicked.connect([this](auto&&...) { events.push_back("clicked"); });
        e.hidden.connect([this](auto&&...) { events.push_back("closed"); });
        e.display_failed.connect([this](auto&&...) { events.push_back("failed"); });
        ap.network2().set_sdk_key("key");
        ap.network2().initialize();
        ap.network2().load_app_open("u");
        break;
    }
    // Both formats are wired, though a case loads just one, so an event raised on the wrong format
    // would show up in the list.
    case AdNetwork::Third: {
        network3::Sdk& s = ap.network3();
        s.impression_data.connect([this](auto&&...) { events.push_back("impression"); });
        s.interstitial.opened.connect([this](auto&&...) { events.push_back("opened"); });
        s.interstitial.show_succeeded.connect([this](auto&&...) { events.push_back("succeeded"); });
        s.interstitial.clicked.connect([this](auto&&...) { events.push_back("clicked"); });
        s.interstitial.closed.connect([this](auto&&...) { events.push_back("closed"); });
        s.interstitial.show_failed.connect([this](auto&&...) { events.push_back("failed"); });
        s.rewarded_video.opened.connect([this](auto&&...) { events.push_back("opened"); });
        s.rewarded_video.rewarded.connect([this](auto&&...) { events.push_back("reward"); });
        s.rewarded_video.clicked.connect([this](auto&&...) { events.push_back("clicked"); });
        s.rewarded_video.closed.connect([this](auto&&...) { events.push_back("closed"); });
        s.rewarded_video.show_failed.connect([this](auto&&...) { events.push_back("failed"); });
        s.init("key");
        if (format_ == AdFormat::Interstitial) {
            s.load_interstitial();
        } else {
            s.load_rewarded_video();
        }
        break;
    }
    }
}

// Connects what is still missing and starts the show; the caller must then run the process for the
// viewer to make progress.
void ShowHarness::show() {
    AdPlatform& ap = f_.platform();
    switch (network_) {
    case AdNetwork::First:
        // A failed assertion leaves this function only. The test goes on, and its comparison of
        // the events then fails too.
        ASSERT_TRUE(ad_);
        ad_->on_impression.connect([this] { events.push_back("impression"); });
        ad_->on_paid.connect([this](const network1::PaidValue&) { events.push_back("paid"); });
        ad_->on_opened.connect([this] { events.push_back("opened"); });
        ad_->on_clicked.connect([this] { events.push_back("clicked"); });
        ad_->on_closed.connect([this] { events.push_back("closed"); });
        ad_->on_failed_to_open.connect([this](const network1::SdkError&) { events.push_back("failed"); });
        if (format_ == AdFormat::Interstitial) {
            ad_->show();
        } else {
            // Rewarded and rewarded interstitial ads both take a reward callback, and each call
            // adds one "reward" entry.
            ad_->show([this](const network1::EarnedReward&) { events.push_back("reward"); });
        }
        break;
    case AdNetwork::Second:
        ap.network2().show_app_open("u");
        break;
    case AdNetwork::Third:
        if (format_ == AdFormat::Interstitial) {
            ap.network3().show_interstitial();
        } else {
            ap.network3().show_rewarded_video();
        }
        break;
    }
}

// One show: the ad, how its viewer behaves, and the events expected at two moments. The second
// list is cumulative, so it repeats what the first one holds.
struct ShowCase {
    const char* name;
    AdNetwork network;
    AdFormat format;
    Viewer viewer;
    int repeat_reward;
    bool show_fails;
    Events at_open; // 0.1 s after the show
    Events at_end;  // once the viewer is done
};

std::ostream& operator<<(std::ostream& out, const ShowCase& c) {
    return out << c.name;
}

class ShowOrder : public ::testing::TestWithParam<ShowCase> {};

// Checks the events twice, since the end result alone would not tell whether an event came at
// opening or only at closing.
TEST_P(ShowOrder, RaisesItsEventsInOrderAndRewardsOnlyAWatchToTheEnd) {
    const ShowCase& c = GetParam();
    AdWorld world;
    // The rule is a reference into the world, so it must be filled in before the fixture below
    // takes its copy.
    AdRule& rule = world.network(c.network).formats[c.format];
    rule.viewer = c.viewer;
    rule.repeat_reward = c.repeat_reward;
    rule.show_fails = c.show_fails ? Draw::always() : Draw::never();
    AdFixture f(world);
    ShowHarness h(f, c.network, c.format);
    h.show();
    f.run(0.1);
    EXPECT_EQ(h.events, c.at_open);
    // Adds the away time even for viewers who never click. With the usual 2.0 s of watching and
    // 1.0 s away, this runs 3.5 s, leaving half a second to spare.
    f.run(c.viewer.watch_seconds + c.viewer.away_seconds + 0.5);
    EXPECT_EQ(h.events, c.at_end);
    // Holds for failed shows as well: whatever happened, nothing may be left on screen.
    EXPECT_EQ(f.platform().showing(), nullptr);
}

// The three viewers share their times. kCloseEarly differs from kWatch in its action, and
// kWatchAndClick in also following the ad's link, which sends the app to the background for a
// while.
constexpr Viewer kWatch{ViewerAction::WatchToEnd, 2.0, false, 1.0, false};
constexpr Viewer kCloseEarly{ViewerAction::CloseEarly, 2.0, false, 1.0, false};
constexpr Viewer kWatchAndClick{ViewerAction::WatchToEnd, 2.0, true, 1.0, false};

// What the first network raises on opening; the third has no "paid" entry because the harness
// connects no such handler there.
const Events kOpen1{"impression", "paid", "opened"};
const Events kOpen3{"impression", "opened"};

// Takes the head by value, so appending leaves shared lists such as kOpen1 unchanged.
Events then(Events head, const Events& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A repeat count adds to the normal reward: 2 gives three "reward" entries and 1 gives two. On a
// click, the app state change comes before the engine's pause, and the return to the foreground
// before the resume. A failed show yields "failed" alone, with no opening or closing around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowOrder,
    ::testing::Values(
        ShowCase{"n1_rewarded_watched", AdNetwork::First, AdFormat::Rewarded, kWatch, 0, false, kOpen1,
                 then(kOpen1, {"reward", "closed"})},
        ShowCase{"n1_rewarded_closed_early", AdNetwork::First, AdFormat::Rewarded, kCloseEarly, 0, false,
                 kOpen1, then(kOpen1, {"closed"})},
        ShowCase{"n1_rewarded_repeats_its_notification", AdNetwork::First, AdFormat::Rewarded, kWatch, 2,
                 false, kOpen1, then(kOpen1, {"reward", "reward", "reward", "closed"})},
        ShowCase{
            "n1_rewarded_click_through", AdNetwork::First, AdFormat::Rewarded, kWatchAndClick, 0, false,
            kOpen1,
            then(kOpen1, {"reward", "clicked", "background", "pause 1", "foreground", "pause 0", "closed"})},
        ShowCase{"n1_rewarded_interstitial_watched", AdNetwork::First, AdFormat::RewardedInterstitial, kWatch,
                 0, false, kOpen1, then(kOpen1, {"reward", "closed"})},
        ShowCase{"n1_interstitial", AdNetwork::First, AdFormat::Interstitial, kWatch, 0, false, kOpen1,
                 then(kOpen1, {"closed"})},
        ShowCase{
            "n1_show_fails", AdNetwork::First, AdFormat::Rewarded, kWatch, 0, true, {"failed"}, {"failed"}},
        ShowCase{"n2_app_open",
                 AdNetwork::Second,
                 AdFormat::AppOpen,
                 kWatch,
                 0,
                 false,
                 {"paid"},
                 {"paid", "closed"}},
        ShowCase{"n2_app_open_click_through",
                 AdNetwork::Second,
                 AdFormat::AppOpen,
                 kWatchAndClick,
                 0,
                 false,
                 {"paid"},
                 {"paid", "clicked", "background", "pause 1", "foreground", "pause 0", "closed"}},
        ShowCase{"n2_app_open_fails",
                 AdNetwork::Second,
                 AdFormat::AppOpen,
                 kWatch,
                 0,
                 true,
                 {"failed"},
                 {"failed"}},
        ShowCase{"n3_rewarded_watched", AdNetwork::Third, AdFormat::Rewarded, kWatch, 0, false, kOpen3,
                 then(kOpen3, {"reward", "closed"})},
        ShowCase{"n3_rewarded_closed_early", AdNetwork::Third, AdFormat::Rewarded, kCloseEarly, 0, false,
                 kOpen3, then(kOpen3, {"closed"})},
        ShowCase{"n3_rewarded_repeats_its_notification", AdNetwork::Third, AdFormat::Rewarded, kWatch, 1,
                 false, kOpen3, then(kOpen3, {"reward", "reward", "closed"})},
        ShowCase{"n3_interstitial", AdNetwork::Third, AdFormat::Interstitial, kWatch, 0, false,
                 then(kOpen3, {"succeeded"}), then(kOpen3, {"succeeded", "closed"})},
        ShowCase{
            "n3_show_fails", AdNetwork::Third, AdFormat::Rewarded, kWatch, 0, true, {"failed"}, {"failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two loaded first-network ads, for the cases that need more than one.
struct TwoAds {
    // The load callbacks write into this object, so it runs the process here until both loads have
    // had time to finish. Callers must still check the pointers, because a load can deliver no ad.
    explicit TwoAds(AdFixture& f) {
        network1::Sdk& sdk = f.platform().network1();
        sdk.initialize({});
        sdk.load_interstitial("a", {}, [this](auto ad, auto) { first = std::move(ad); });
        sdk.load_rewarded("b", {}, [this](auto ad, auto) { second = std::move(ad); });
        f.run(1.2);
    }
    std::shared_ptr<network1::FullScreenAd> first;
    std::shared_ptr<network1::FullScreenAd> second;
};

// Follows two ads through one session: the first is shown, shown again and destroyed on screen,
// while the second is refused and then shown after all.
TEST(ShowRefusals, AnAdShowsOnceAndOneAtATimeAndLeavesSilentlyWhenDestroyed) {
    AdFixture f;
    TwoAds ads(f);
    ASSERT_TRUE(ads.first && ads.second);
    std::vector<int> failures;
    // Both ads report into one list, so the order of the refusals can be checked along with their
    // codes.
    for (auto* ad : {&ads.first, &ads.second}) {
        (*ad)->on_failed_to_open.connect(
            [&failures](const network1::SdkError& e) { failures.push_back(e.code); });
    }
    int closes = 0;
    ads.first->on_closed.connect([&closes] { ++closes; });

    ads.first->show();
    f.run(0.1);
    // An ad is used up as soon as it is shown, not when it closes.
    EXPECT_FALSE(ads.first->can_show());
    ads.first->show();  // already used
    ads.second->show(); // the first is on screen
    f.run(0.1);
    // The reasons differ: the first ad was already used, while the second was ready but found the
    // screen taken.
    EXPECT_EQ(failures, (std::vector<int>{static_cast<int>(AdErrorCode::AdNotReady),
                                          static_cast<int>(AdErrorCode::AlreadyShowing)}));
    // Being refused does not use an ad up, which is what lets the second one be shown further
    // down.
    EXPECT_TRUE(ads.second->can_show());

    // Destroying the ad on screen frees the screen without raising its closed event. The long run
    // that follows gives a late one time to turn up.
    ads.first->destroy();
    f.run(6.0);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(f.platform().showing(), nullptr);
    ads.second->show();
    f.run(0.1);
    // The screen is occupied again, so the earlier refusal and the destroyed ad block nothing.
    EXPECT_NE(f.platform().showing(), nullptr);
}

// One way for the test to move a waiting viewer on, with the events that must follow.
struct HandCase {
    const char* name;
    bool watch_to_end; // else the viewer closes
    Events events;
};

class HandPlayedViewer : public ::testing::TestWithParam<HandCase> {};

// With holds set, time alone does not end the ad; the test has to do it through the object that
// showing() returns.
TEST_P(HandPlayedViewer, HoldsUntilMovedOn) {
    AdWorld world;
    // Set on the rewarded format because the test shows the second ad of the pair, which is the
    // rewarded one.
    world.network1.formats[AdFormat::Rewarded].viewer.holds = true;
    AdFixture f(world);
    TwoAds ads(f);
    Events events;
    ads.second->on_closed.connect([&events] { events.push_back("closed"); });
    ads.second->show([&events](const network1::EarnedReward& r) { events.push_back("reward " + r.type); });
    // A full simulated minute passes, and the ad must still be on screen with neither a reward nor
    // a close raised.
    f.run(60.0);
    ASSERT_NE(f.platform().showing(), nullptr);
    EXPECT_TRUE(events.empty());
    if (GetParam().watch_to_end) {
        f.platform().showing()->watch_to_end();
    } else {
        f.platform().showing()->close_now();
    }
    // Two frames are enough for the events to be delivered, with no watching time left to wait
    // for.
    f.frames(2);
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(f.platform().showing(), nullptr);
}

// The world sets no reward type here, so "coins" is the default one. Closing by hand earns no
// reward.
INSTANTIATE_TEST_SUITE_P(Cases, HandPlayedViewer,
                         ::testing::Values(HandCase{"watch", true, {"reward coins", "closed"}},
                                           HandCase{"close", false, {"closed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::testing
