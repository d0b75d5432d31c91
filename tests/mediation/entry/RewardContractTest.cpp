// The reward callback contract, for every rewarded path and every way a show can end: the callback runs once,
// on the main thread, only for an earned reward; a show that ended without one never pays for a later one.
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/All_AdsManager.h"
#include "tests/mediation/support/AdFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using adtest::AdFixture;
using platform::AdFormat;
using platform::AdNetwork;
using platform::Draw;

namespace {

// The four sources a rewarded show can come from. The first three need memory above the rewarded
// floor, the last needs memory at or below it.
enum class Path { Third, Primary, FailOver, RewardedInterstitial };
// Earned is the one ending that pays. Offline to LoadFails stop before a show is requested;
// ShowFails and ClosedEarly stop after it.
enum class Ending { Earned, Offline, InitThrows, InitFails, LoadFails, ShowFails, ClosedEarly };

const char* name(Path p) {
    switch (p) {
    case Path::Third:
        return "third network";
    case Path::Primary:
        return "primary";
    case Path::FailOver:
        return "fail-over";
    case Path::RewardedInterstitial:
        return "rewarded interstitial";
    }
    // Reached only for a value outside the enumerators; it keeps the function returning a valid
    // string.
    return "";
}

const char* name(Ending e) {
    switch (e) {
    case Ending::Earned:
        return "earned";
    case Ending::Offline:
        return "offline";
    case Ending::InitThrows:
        return "initialisation throws";
    case Ending::InitFails:
        return "initialisation fails";
    case Ending::LoadFails:
        return "load fails";
    case Ending::ShowFails:
        return "show fails";
    case Ending::ClosedEarly:
        return "closed early";
    }
    return "";
}

// The rewarded interstitial is the path of a device at the rewarded floor (2000 MB).
int ram_for(Path p) {
    return p == Path::RewardedInterstitial ? 2000 : 4096;
}

AdNetwork network_of(Path p) {
    return p == Path::Third ? AdNetwork::Third : AdNetwork::First;
}

// These ids serve both as keys of the simulated world and as the unit a show reports, so they must
// agree with the fixture's settings. For the third network the name is used only to match reports,
// since its rule is keyed by format.
std::string unit_of(Path p) {
    switch (p) {
    case Path::Third:
        return "rewarded";
    case Path::Primary:
        return "n1-rv-0";
    case Path::FailOver:
        return "n1-rv-fo";
    case Path::RewardedInterstitial:
        return "n1-ri-0";
    }
    return "";
}

// Returns a reference into w, so a change through it alters that world, and it must not be used
// after w is gone.
platform::AdRule& rule_of(platform::AdWorld& w, Path p) {
    return p == Path::Third ? w.network3.formats[AdFormat::Rewarded] : w.network1.units[unit_of(p)];
}

// Only the path's own source fills; every reward notification comes twice.
platform::AdWorld world_for(Path path, Draw fill = Draw::always()) {
    platform::AdWorld w;
    // Turns the four sources off, the path's own included, before that one is given its fill
    // below. A show can then come from no other rewarded source.
    for (const Path other : {Path::Third, Path::Primary, Path::FailOver, Path::RewardedInterstitial}) {
        rule_of(w, other).fill = Draw::never();
    }
    platform::AdRule& rule = rule_of(w, path);
    rule.fill = std::move(fill);
    // One repeat means two notifications for each earned reward, so a count of 1 in the tests also
    // proves that the duplicate was dropped.
    rule.repeat_reward = 1;
    return w;
}

// Starts from the world in which the path succeeds and breaks exactly one stage of it. The
// start-up plan belongs to the network, while load, show and viewer behaviour belong to the path's
// own rule.
platform::AdWorld world_for(Path path, Ending ending) {
    platform::AdWorld w = world_for(path);
    platform::AdRule& rule = rule_of(w, path);
    platform::InitPlan& init = path == Path::Third ? w.network3.init : w.network1.init;
    switch (ending) {
    case Ending::InitThrows:
        init.outcome = platform::InitOutcome::Throw;
        break;
    case Ending::InitFails:
        init.outcome = platform::InitOutcome::Fail;
        break;
    case Ending::LoadFails:
        rule.fill = Draw::never();
        break;
    case Ending::ShowFails:
        rule.show_fails = Draw::always();
        break;
    case Ending::ClosedEarly:
        rule.viewer.action = platform::ViewerAction::CloseEarly;
        break;
    // Neither needs a change here: Earned is the unbroken world, and Offline is brought about by
    // the test through reachability after loading.
    case Ending::Earned:
    case Ending::Offline:
        break;
    }
    return w;
}

// Looks for a "show" entry in the network's record for the unit. A show that fails still counts,
// so this tells whether a show was requested, not whether the ad was seen.
bool shown(AdFixture& f, Path p) {
    const auto whats = f.whats(network_of(p), unit_of(p));
    return std::count(whats.begin(), whats.end(), "show") > 0;
}

// Counts the runs of one screen's callback and whether each was on the main thread.
struct Probe {
    int runs = 0;
    bool off_main_thread = false;

    // The callback holds the probe and the fixture by reference, so both must still exist whenever
    // it runs. Once a run happens off the main thread the mark stays set, whatever later runs do.
    NewAdsSettings_RC::RewardCallback callback(AdFixture& f) {
        return [this, &f] {
            ++runs;
            off_main_thread = off_main_thread || !f.on_main_thread();
        };
    }
};

} // namespace

// Tries each of the 28 combinations of path and ending in a fixture of its own, so no pending
// callback or loaded ad carries over.
TEST(RewardContract, CallbackRunsOnceOnTheMainThreadOnlyForAnEarnedReward) {
    for (const Path path : {Path::Third, Path::Primary, Path::FailOver, Path::RewardedInterstitial}) {
        for (const Ending ending : {Ending::Earned, Ending::Offline, Ending::InitThrows, Ending::InitFails,
                                    Ending::LoadFails, Ending::ShowFails, Ending::ClosedEarly}) {
            SCOPED_TRACE(std::string(name(path)) + ", " + name(ending));
            AdFixture f{{.ram_mb = ram_for(path),
                         .build = engine::BuildKind::Release,
                         .world = world_for(path, ending)}};
            f.start_and_load();
            if (ending == Ending::Offline) {
                // The connection goes only after loading, so the ad may be ready and it is the
                // show that must be refused.
                f.set_reachability(engine::Reachability::None);
            }
            Probe probe;
            NewAdsSettings_RC::statics.Instance->ShowRewardedAd(probe.callback(f));
            // Leaves time for the viewing to end and for the repeated notification to arrive
            // before the runs are counted.
            f.run(10.0);
            const bool reaches_the_show =
                ending == Ending::Earned || ending == Ending::ShowFails || ending == Ending::ClosedEarly;
            EXPECT_EQ(shown(f, path), reaches_the_show);
            EXPECT_EQ(probe.runs, ending == Ending::Earned ? 1 : 0);
            EXPECT_FALSE(probe.off_main_thread);
        }
    }
}

// A show closed without its reward, then a second show that earns: only the second callback runs.
TEST(RewardContract, CallbackOfAShowWithoutRewardNeverRunsForALaterOne) {
    const struct {
        Path first;
        Path second;
        platform::AdWorld world;
    } cases[] = {
        {Path::Third, Path::Third, world_for(Path::Third)},
        {Path::Third, Path::Primary,
         [] {
             // The first draw fills and the second does not. The third network therefore wins the
             // first show, has nothing after its reload, and leaves the second show to the
             // primary, which was filled from the start.
             platform::AdWorld w = world_for(Path::Third, Draw::of({true, false}));
             w.network1.units["n1-rv-0"].fill = Draw::always();
             return w;
         }()},
        {Path::Primary, Path::FailOver,
         [] {
             // The same arrangement one step down: the primary fills once, then its fail-over unit
             // takes the second show.
             platform::AdWorld w = world_for(Path::Primary, Draw::of({true, false}));
             w.network1.units["n1-rv-fo"].fill = Draw::always();
             return w;
         }()},
        {Path::RewardedInterstitial, Path::RewardedInterstitial, world_for(Path::RewardedInterstitial)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.first)) + " then " + name(c.second));
        platform::AdWorld world = c.world;
        // A held ad stays up until the test ends it, which lets the test choose between closing
        // without a reward and watching to the end. The flag is set per format and also on each
        // unit entry that world_for has created.
        world.network1.formats[AdFormat::Rewarded].viewer.holds = true;
        world.network1.formats[AdFormat::RewardedInterstitial].viewer.holds = true;
        world.network3.formats[AdFormat::Rewarded].viewer.holds = true;
        for (auto& [unit, rule] : world.network1.units) {
            rule.viewer.holds = true;
        }
        // One memory size serves both shows, because the rewarded interstitial is paired only with
        // itself and the other paths share 4096.
        AdFixture f{{.ram_mb = ram_for(c.first), .build = engine::BuildKind::Release, .world = world}};
        f.start_and_load();

        Probe unrewarded;
        NewAdsSettings_RC::statics.Instance->ShowRewardedAd(unrewarded.callback(f));
        ASSERT_NE(f.ads().showing(), nullptr);
        EXPECT_EQ(f.ads().showing()->unit(), unit_of(c.first));
        f.frames(2);
        f.ads().showing()->close_now();
        f.run(2.0); // closed, and the closing manager's reload answered

        // A separate probe tells the two callbacks apart. With a single counter, a wrong run of
        // the first callback would look the same as a right run of the second.
        Probe earned;
        NewAdsSettings_RC::statics.Instance->ShowRewardedAd(earned.callback(f));
        ASSERT_NE(f.ads().showing(), nullptr);
        EXPECT_EQ(f.ads().showing()->unit(), unit_of(c.second));
        f.frames(2);
        f.ads().showing()->watch_to_end();
        f.run(2.0);

        EXPECT_EQ(unrewarded.runs, 0);
        EXPECT_EQ(earned.runs, 1);
        EXPECT_FALSE(earned.off_main_thread);
    }
}
