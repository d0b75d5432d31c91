/*
 * Checks which ad the entry point NewAdsSettings_RC puts on screen for a given mix of filled
 * sources, device memory and connectivity, and how it hands out a pending reward. Each ordering
 * case builds an ad world, loads ads with the fixture's starting memory, then changes memory and
 * reachability just before asking for a show. The result is read back as a network and unit pair,
 * or as nothing. The last test leaves ads out and works on the stored callback directly.
 */
#include "mediation/entry/NewAdsSettings_RC.h"

#include "mediation/hub/All_AdsManager.h"
#include "tests/mediation/support/AdFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using adtest::AdFixture;
using platform::AdFormat;
using platform::AdNetwork;
using platform::Draw;

namespace {

// The defaulted comparison lets the expectations compare network and unit together, also through
// std::optional.
struct Shown {
    AdNetwork network;
    std::string unit;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, because Shown is a template
// argument of the optional. A failed expectation then prints the network's number and the unit, or
// "nothing".
std::ostream& operator<<(std::ostream& out, const std::optional<Shown>& s) {
    return s ? out << static_cast<int>(s->network) << "/" << s->unit : out << "nothing";
}

const std::optional<Shown> kNothing;
const Shown kThirdInterstitial{AdNetwork::Third, "interstitial"};
const Shown kThirdRewarded{AdNetwork::Third, "rewarded"};

// Copies the network and unit into a value of its own, so the result does not point back to the
// show.
std::optional<Shown> on_screen(AdFixture& f) {
    const platform::FullScreenShow* s = f.ads().showing();
    if (s == nullptr) {
        return std::nullopt;
    }
    return Shown{s->network(), s->unit()};
}

// Which sources fill: the third network's format, the first network's primary and fail-over units (and, for
// the rewarded order, the rewarded interstitial).
struct Sources {
    // Sources start out filled, so a case written as {} has every source ready and the others name
    // only what is missing.
    bool third = true;
    bool primary = true;
    bool failover = true;
    bool rewarded_interstitial = true;
};

// The third network is configured per ad format and the first per unit id, which is why the caller
// passes both. The ids must match those in the fixture's settings, or the rule would apply to a
// unit that is never requested.
platform::AdWorld world_of(const Sources& s, AdFormat third_format, const char* primary,
                           const char* failover) {
    platform::AdWorld w;
    w.network3.formats[third_format].fill = s.third ? Draw::always() : Draw::never();
    w.network1.units[primary].fill = s.primary ? Draw::always() : Draw::never();
    w.network1.units[failover].fill = s.failover ? Draw::always() : Draw::never();
    w.network1.units["n1-ri-0"].fill = s.rewarded_interstitial ? Draw::always() : Draw::never();
    return w;
}

} // namespace

// The primary interstitial's floor is 1500 here, the fail-over twin's 1000; RAM is read at the show.
TEST(NewAdsSettings_RCInterstitial, FailOverOrdersAndStrictRamTests) {
    // With everything ready, the interstitial order begins with the third network and the splash
    // order with the primary unit, though the splash order still reaches the third network when
    // neither first-network unit can show. The memory test is strict: 1500 rules out the primary
    // and leaves the fail-over, 1501 admits the primary, and 1000 rules out both, leaving the
    // third network.
    const struct {
        const char* what;
        Sources sources;
        int ram_at_show;
        int reachability;
        std::optional<Shown> interstitial;
        std::optional<Shown> splash;
    } cases[] = {
        {"all ready", {}, 4096, 2, kThirdInterstitial, Shown{AdNetwork::First, "n1-int-0"}},
        {"first network only",
         {.third = false},
         4096,
         2,
         Shown{AdNetwork::First, "n1-int-0"},
         Shown{AdNetwork::First, "n1-int-0"}},
        {"fail-over only",
         {.third = false, .primary = false},
         4096,
         2,
         Shown{AdNetwork::First, "n1-int-fo"},
         Shown{AdNetwork::First, "n1-int-fo"}},
        {"third only",
         {.primary = false, .failover = false},
         4096,
         2,
         kThirdInterstitial,
         kThirdInterstitial},
        {"nothing ready", {.third = false, .primary = false, .failover = false}, 4096, 2, kNothing, kNothing},
        {"RAM at the primary's floor",
         {.third = false},
         1500,
         2,
         Shown{AdNetwork::First, "n1-int-fo"},
         Shown{AdNetwork::First, "n1-int-fo"}},
        {"RAM one above the primary's floor",
         {.third = false},
         1501,
         2,
         Shown{AdNetwork::First, "n1-int-0"},
         Shown{AdNetwork::First, "n1-int-0"}},
        {"RAM at both floors", {}, 1000, 2, kThirdInterstitial, kThirdInterstitial},
        {"offline", {}, 4096, 0, kNothing, kNothing},
    };
    for (const auto& c : cases) {
        for (const bool splash : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (splash ? ", splash order" : ", interstitial order"));
            adtest::AdFixtureOptions options{
                .build = engine::BuildKind::Release,
                .world = world_of(c.sources, AdFormat::Interstitial, "n1-int-0", "n1-int-fo")};
            // Raises the primary's floor above its twin's 1000. With equal floors no memory size
            // could rule out the primary alone.
            options.settings.network1.Interstitial_AdManager.RAM_CHECK = 1500;
            AdFixture f{options};
            f.start_and_load();
            // An ad already on screen would be mistaken for the result of the call below.
            ASSERT_EQ(on_screen(f), kNothing);
            // Memory drops only after loading, so a refused unit is one that was loaded and then
            // failed the test at the show.
            f.p().device().ram_mb = c.ram_at_show;
            f.set_reachability(static_cast<engine::Reachability>(c.reachability));
            if (splash) {
                NewAdsSettings_RC::statics.Instance->ShowSplashNGamePlayInterstitialAd();
            } else {
                NewAdsSettings_RC::statics.Instance->ShowInterstitialAd();
            }
            EXPECT_EQ(on_screen(f), splash ? c.splash : c.interstitial);
        }
    }
}

// Above the rewarded floor (2000): third network, primary, fail-over; at or below it only the rewarded
// interstitial (floor 1000), even with a third-network video available.
TEST(NewAdsSettings_RCRewarded, FailOverOrderAndRamPaths) {
    const Shown primary{AdNetwork::First, "n1-rv-0"};
    const Shown failover{AdNetwork::First, "n1-rv-fo"};
    const Shown rewarded_interstitial{AdNetwork::First, "n1-ri-0"};
    // The two paths do not fall back on each other. At 4096 with just the rewarded interstitial
    // filled nothing shows, while 2000 selects that unit although the other sources are ready. The
    // edges are traced on both sides: 2001 gives the third network, 1001 the rewarded
    // interstitial, 1000 nothing.
    const struct {
        const char* what;
        Sources sources;
        int ram_at_show;
        int reachability;
        std::optional<Shown> shown;
    } cases[] = {
        {"all ready", {}, 4096, 2, kThirdRewarded},
        {"no third-network video", {.third = false}, 4096, 2, primary},
        {"fail-over", {.third = false, .primary = false}, 4096, 2, failover},
        {"only the rewarded interstitial, RAM above the floor",
         {.third = false, .primary = false, .failover = false},
         4096,
         2,
         kNothing},
        {"RAM at the rewarded floor", {}, 2000, 2, rewarded_interstitial},
        {"RAM one above the rewarded floor", {}, 2001, 2, kThirdRewarded},
        {"RAM at the rewarded interstitial's floor", {}, 1000, 2, kNothing},
        {"RAM one above the rewarded interstitial's floor", {}, 1001, 2, rewarded_interstitial},
        {"offline", {}, 4096, 0, kNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdFixture f{{.build = engine::BuildKind::Release,
                     .world = world_of(c.sources, AdFormat::Rewarded, "n1-rv-0", "n1-rv-fo")}};
        f.start_and_load();
        ASSERT_EQ(on_screen(f), kNothing);
        f.p().device().ram_mb = c.ram_at_show;
        f.set_reachability(static_cast<engine::Reachability>(c.reachability));
        // The callback is empty because this test looks only at what is shown.
        NewAdsSettings_RC::statics.Instance->ShowRewardedAd([] {});
        EXPECT_EQ(on_screen(f), c.shown);
    }
}

TEST(NewAdsSettings_RCRewarded, GrantRewardRunsAPendingCallbackOnceAndNothingOtherwise) {
    AdFixture f;
    f.start();
    auto& entry = *NewAdsSettings_RC::statics.Instance;
    entry.GrantReward(); // nothing pending: nothing happens
    int runs = 0;
    entry._RewardedCallback = [&] { ++runs; };
    entry.GrantReward();
    // The first grant has already emptied the slot, so this one must add nothing and runs stays at
    // 1.
    entry.GrantReward();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(entry._RewardedCallback);

    // A callback that parks another keeps it pending.
    entry._RewardedCallback = [&] { entry._RewardedCallback = [&] { runs += 10; }; };
    // The first grant runs the outer callback, which stores the inner one; the second runs that
    // and adds 10 to the earlier 1, giving 11. The slot therefore has to be emptied before the
    // callback runs: clearing it afterwards would wipe the newly stored callback and leave runs at
    // 1.
    entry.GrantReward();
    entry.GrantReward();
    EXPECT_EQ(runs, 11);
}
