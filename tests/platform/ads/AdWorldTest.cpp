#include "platform/ads/AdWorld.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AdWorldJson, ReadsEveryKindOfSetting) {
    const char* text = R"({
        "seed": 99,
        "network1": {
            "init": {"outcome": "throw", "delay": 1.5, "message": "boom"},
            "formats": {
                "rewarded": {"fill": [false, true], "on_miss": "empty", "latency": 2, "repeat_reward": 1,
                             "viewer": {"action": "close_early", "watch_seconds": 3, "click_through": true,
                                        "away_seconds": 4, "holds": true},
                             "paid_micros": 1500, "currency": "EUR", "reward": {"amount": 5, "type": "gems"}},
                "banner": {"fill": {"rate": 0.25}, "refresh": 0, "show_fails": "always",
                           "load_error": {"code": 2, "message": "offline"}}
            },
            "units": {"unit-a": {"fill": "never"}}
        },
        "network3": {"formats": {"rewarded": {"revenue": null, "source": "agency"}}},
        "consent": {"state": "required", "dismissals": 2, "error_at": "load", "error": {"code": 7, "message": "x"}},
        "analytics": {"dependency": ["missing", "available"], "token": "tok"},
        "revenue": {"init_code": 3, "attribution_error": 4, "attribution_data": "d", "delay": 0}
    })";
    std::string error;
    const std::optional<AdWorld> world = AdWorld::from_json(text, error);
    ASSERT_TRUE(world) << error;
    EXPECT_EQ(world->seed, 99u);
    EXPECT_EQ(world->network1.init.outcome, InitOutcome::Throw);
    EXPECT_DOUBLE_EQ(world->network1.init.delay, 1.5);
    EXPECT_EQ(world->network1.init.message, "boom");

    const AdRule& rewarded = world->network1.rule(AdFormat::Rewarded, "any");
    EXPECT_EQ(rewarded.fill.mode, Draw::Mode::Sequence);
    EXPECT_EQ(rewarded.fill.sequence, (std::vector<bool>{false, true}));
    EXPECT_TRUE(rewarded.empty_on_miss);
    EXPECT_EQ(rewarded.repeat_reward, 1);
    EXPECT_EQ(rewarded.viewer.action, ViewerAction::CloseEarly);
    EXPECT_TRUE(rewarded.viewer.clicks_through);
    EXPECT_TRUE(rewarded.viewer.holds);
    EXPECT_DOUBLE_EQ(rewarded.viewer.away_seconds, 4.0);
    EXPECT_EQ(rewarded.currency, "EUR");
    EXPECT_EQ(rewarded.reward_type, "gems");

    const AdRule& banner = world->network1.rule(AdFormat::Banner, "other");
    EXPECT_EQ(banner.fill.mode, Draw::Mode::Rate);
    EXPECT_DOUBLE_EQ(banner.fill.rate, 0.25);
    EXPECT_EQ(banner.show_fails.mode, Draw::Mode::Always);
    EXPECT_EQ(banner.load_error.code, 2);
    EXPECT_DOUBLE_EQ(banner.refresh_seconds, 0.0);

    EXPECT_EQ(world->network1.rule(AdFormat::Banner, "unit-a").fill.mode, Draw::Mode::Never);
    EXPECT_EQ(world->network1.stream_key(AdFormat::Banner, "unit-a"), "unit:unit-a");
    EXPECT_EQ(world->network1.stream_key(AdFormat::Banner, "other"), "format:banner");
    EXPECT_FALSE(world->network3.rule(AdFormat::Rewarded, "").revenue.has_value());
    EXPECT_EQ(world->network3.rule(AdFormat::Rewarded, "").source, "agency");
    EXPECT_TRUE(world->network2.rule(AdFormat::Banner, "x").revenue.has_value()); // untouched: defaults

    EXPECT_EQ(world->consent.state, network1::ConsentState::Required);
    EXPECT_EQ(world->consent.dismissals, 2);
    EXPECT_EQ(world->consent.error_at, ConsentStep::Load);
    EXPECT_EQ(world->analytics.dependency,
              (std::vector{analytics::DependencyState::Missing, analytics::DependencyState::Available}));
    EXPECT_EQ(world->revenue.init_code, 3);
    EXPECT_EQ(world->revenue.attribution_data, "d");
}

struct BadWorld {
    const char* text;
    const char* where; // the start of the error message
};

class AdWorldJsonFault : public ::testing::TestWithParam<BadWorld> {};

TEST_P(AdWorldJsonFault, IsRefusedWithWhere) {
    std::string error;
    EXPECT_FALSE(AdWorld::from_json(GetParam().text, error));
    EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdWorldJsonFault,
    ::testing::Values(
        BadWorld{"{", "not valid JSON"}, BadWorld{"[]", "world: expected an object"},
        BadWorld{R"({"netwrok1": {}})", "world.netwrok1: unknown key"},
        BadWorld{R"({"seed": -1})", "world.seed"},
        BadWorld{R"({"network1": {"formats": {"video": {}}}})", "network1.formats.video"},
        BadWorld{R"({"network1": {"formats": {"banner": {"fil": "always"}}}})",
                 "network1.formats.banner.fil: unknown key"},
        BadWorld{R"({"network2": {"formats": {"banner": {"latency": "1"}}}})",
                 "network2.formats.banner.latency: expected a number"},
        BadWorld{R"({"network2": {"formats": {"banner": {"latency": -1}}}})",
                 "network2.formats.banner.latency: must not be negative"},
        BadWorld{R"({"network1": {"units": {"u": {"fill": {"rate": 1.5}}}}})", "network1.units.u.fill.rate"},
        BadWorld{R"({"network1": {"units": {"u": {"fill": []}}}})", "network1.units.u.fill"},
        BadWorld{R"({"network1": {"units": {"u": {"fill": "sometimes"}}}})", "network1.units.u.fill"},
        BadWorld{R"({"network3": {"init": {"outcome": "explode"}}})", "network3.init.outcome"},
        BadWorld{R"({"consent": {"dismissals": -2}})", "consent.dismissals"},
        BadWorld{R"({"analytics": {"dependency": []}})", "analytics.dependency"},
        BadWorld{R"({"analytics": {"dependency": ["fine"]}})", "analytics.dependency"}));

} // namespace
} // namespace platform
