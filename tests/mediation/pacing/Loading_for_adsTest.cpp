#include "mediation/pacing/Loading_for_ads.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mediation/pacing/BannerLayout.h"
#include "tests/mediation/pacing/PacingFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using pacingtest::PacingFixture;
using Position = platform::network2::Position;

// Seconds of game time from now until `done` holds; -1 if not within `max_seconds`.
double seconds_until(adtest::AdFixture& f, const std::function<bool()>& done, double max_seconds = 10.0) {
    const double from = engine::Time::time();
    if (!f.p().run_until(done, static_cast<int>(max_seconds * 60))) {
        return -1.0;
    }
    return engine::Time::time() - from;
}

// The banners through one run in each kind of scene: the dialog layout at the start (the MREC a moment
// later, none in "Loading"), the plain layout from 75 %.
TEST(Loading_for_ads, BannersFollowTheBarInEachScene) {
    struct Case {
        const char* scene;
        Position adaptive_at_start;
        std::optional<Position> mrec_at_start;
        bool adaptive_after; // the adaptive-slot banner still shows from 75 %
    };
    const Case cases[] = {
        {"MainMenu", Position::BottomCentre, Position::TopRight, true},
        {"Classic_Mode", Position::TopCentre, Position::BottomRight, false},
        {"Loading", Position::TopCentre, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        PacingFixture t{c.scene};
        // the screen before had the standard banner up; the overlay's dialog layout has none
        BannerLayout::show_standard(BannerLayout::kFirstTopRight);
        t.f.frames(1);
        ASSERT_TRUE(t.banner(pacingtest::standard_unit)->visible);
        t.object().SetActive(true);
        t.f.frames(1);
        EXPECT_TRUE(t.banner(pacingtest::adaptive_unit)->visible);
        EXPECT_EQ(t.banner(pacingtest::adaptive_unit)->position, c.adaptive_at_start);
        EXPECT_FALSE(t.banner(pacingtest::standard_unit)->visible);
        EXPECT_FALSE(t.mrec()->visible);
        t.f.run(0.2);
        EXPECT_EQ(t.mrec()->visible, c.mrec_at_start.has_value());
        if (c.mrec_at_start) {
            EXPECT_EQ(t.mrec()->position, *c.mrec_at_start);
        }
        const double switched = seconds_until(t.f, [] { return Loading_for_ads::statics.adsshow; });
        EXPECT_NEAR(switched + 0.2 + 1.0 / 60, 3.77, 0.05);
        EXPECT_FALSE(t.mrec()->visible);
        EXPECT_TRUE(t.banner(pacingtest::standard_unit)->visible);
        EXPECT_EQ(t.banner(pacingtest::adaptive_unit)->visible, c.adaptive_after);
    }
}

// The interstitial is asked for once, on the 36th tick (about 1.77 s), and not while a level try is
// pending; the bar shows 100 on its last fill and the overlay is gone about 5.5 s after it was switched on.
TEST(Loading_for_ads, OneInterstitialThenTheBarEndsAndHides) {
    for (const bool level_try : {false, true}) {
        SCOPED_TRACE(level_try ? "level try pending" : "no level try");
        PacingFixture t{"MainMenu"};
        t.level_try = level_try;
        engine::Prefs::SetInt("fromnext", 1);
        t.object().SetActive(true);
        EXPECT_EQ(engine::Prefs::GetInt("fromnext"), 0);
        const double asked = seconds_until(t.f, [&] { return t.overlay->adsshowOnce; });
        EXPECT_NEAR(asked, 1.77, 0.02);
        t.f.frames(2);
        EXPECT_EQ(t.f.ads().showing() != nullptr, !level_try);
        const double gone = seconds_until(t.f, [&] { return !t.object().activeSelf(); });
        EXPECT_NEAR(asked + 2.0 / 60 + gone, 5.52, 0.05);
        EXPECT_EQ(t.overlay->percentage->text, "100");
        EXPECT_NEAR(t.overlay->loadbar->fillAmount(), 1.0f, 1e-5f);
        EXPECT_FALSE(t.overlay->adsshowOnce);
        EXPECT_EQ(t.f.log_count("loading complete"), 1u);
        t.f.run(6.0);
        EXPECT_FALSE(t.object().activeSelf());
    }
}

// Switched off half-way and on again: the new run starts from 0 at the normal pace, and the old run's
// ticks do not run beside it.
TEST(Loading_for_ads, ARestartReplacesTheRunningBar) {
    PacingFixture t{"MainMenu"};
    t.object().SetActive(true);
    t.f.run(2.0);
    t.object().SetActive(false);
    t.f.run(0.5);
    t.object().SetActive(true);
    t.f.run(1.0);
    EXPECT_NEAR(t.overlay->num, 0.20f, 0.011f);
    const double gone = seconds_until(t.f, [&] { return !t.object().activeSelf(); });
    EXPECT_NEAR(1.0 + gone, 5.52, 0.05);
}

} // namespace
