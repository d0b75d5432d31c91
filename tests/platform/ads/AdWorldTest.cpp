/*
 * Feeds settings text to AdWorld::from_json and checks both outcomes. One large document, accepted
 * as a whole, must put its values in the right fields, with lookups by format and unit resolving
 * to the right rule. A table of small documents, each wrong in one way, must each be refused with
 * an exact message. Those messages read as the file name, then the JSON Pointer path of the
 * offending value where there is one, then the reason, so a change of wording in the parser has to
 * be matched here.
 */
#include "platform/ads/AdWorld.h"

#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AdWorldJson, ReadsEveryKindOfSetting) {
    // The document mixes the spellings a draw can take: a list of booleans, an object with a rate,
    // and the words "always" and "never". Each spelling selects a different Draw mode in the
    // checks below.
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
    const engine::Result<AdWorld> world = AdWorld::from_json(text);
    // Stops the test on a refusal, because the checks below dereference the result; the parser's
    // own message is printed to show which setting it rejected.
    ASSERT_TRUE(world) << world.error()->what;
    EXPECT_EQ(world->seed, 99u);
    EXPECT_EQ(world->network1.init.outcome, InitOutcome::Throw);
    EXPECT_DOUBLE_EQ(world->network1.init.delay, 1.5);
    EXPECT_EQ(world->network1.init.message, "boom");

    // No unit called "any" is configured, so the lookup falls back to the settings of the rewarded
    // format.
    const AdRule& rewarded = world->network1.rule(AdFormat::Rewarded, "any");
    EXPECT_EQ(rewarded.fill.mode, Draw::Mode::Sequence);
    EXPECT_EQ(rewarded.fill.sequence, (std::vector<bool>{false, true}));
    // The word "empty" under "on_miss" ends up as a plain flag on the rule.
    EXPECT_TRUE(rewarded.empty_on_miss);
    EXPECT_EQ(rewarded.repeat_reward, 1);
    EXPECT_EQ(rewarded.viewer.action, ViewerAction::CloseEarly);
    EXPECT_TRUE(rewarded.viewer.clicks_through);
    EXPECT_TRUE(rewarded.viewer.holds);
    EXPECT_DOUBLE_EQ(rewarded.viewer.away_seconds, 4.0);
    EXPECT_EQ(rewarded.currency, "EUR");
    EXPECT_EQ(rewarded.reward_type, "gems");

    // Unit "other" has no entry either, so this is the banner format's rule.
    const AdRule& banner = world->network1.rule(AdFormat::Banner, "other");
    EXPECT_EQ(banner.fill.mode, Draw::Mode::Rate);
    EXPECT_DOUBLE_EQ(banner.fill.rate, 0.25);
    EXPECT_EQ(banner.show_fails.mode, Draw::Mode::Always);
    EXPECT_EQ(banner.load_error.code, 2);
    // A refresh of zero is accepted and kept as zero.
    EXPECT_DOUBLE_EQ(banner.refresh_seconds, 0.0);

    // The unit's own entry wins over its format: banners fill at a rate of 0.25, but "unit-a" says
    // "never".
    EXPECT_EQ(world->network1.rule(AdFormat::Banner, "unit-a").fill.mode, Draw::Mode::Never);
    // The stream key follows the same choice as the rule. A unit with its own entry gets a key of
    // its own, while the others share the key of their format.
    EXPECT_EQ(world->network1.stream_key(AdFormat::Banner, "unit-a"), "unit:unit-a");
    EXPECT_EQ(world->network1.stream_key(AdFormat::Banner, "other"), "format:banner");
    // An explicit null leaves the revenue without a value, which differs from leaving the key out:
    // network2 is absent from the document and still has a revenue two lines below.
    EXPECT_FALSE(world->network3.rule(AdFormat::Rewarded, "").revenue.has_value());
    EXPECT_EQ(world->network3.rule(AdFormat::Rewarded, "").source, "agency");
    EXPECT_TRUE(world->network2.rule(AdFormat::Banner, "x").revenue.has_value()); // untouched: defaults

    EXPECT_EQ(world->consent.state, network1::ConsentState::Required);
    EXPECT_EQ(world->consent.dismissals, 2);
    EXPECT_EQ(world->consent.error_at, ConsentStep::Load);
    // The listed states keep their order, so the first entry stays first.
    EXPECT_EQ(world->analytics.dependency,
              (std::vector{analytics::DependencyState::Missing, analytics::DependencyState::Available}));
    EXPECT_EQ(world->revenue.init_code, 3);
    EXPECT_EQ(world->revenue.attribution_data, "d");
}

// A document the parser must refuse, with the complete message expected for it, file name
// included.
struct BadWorld {
    const char* text;
    const char* error;
};

// Carries the table of bad documents; it needs no set-up of its own because parsing requires no
// running process.
class AdWorldJsonFault : public ::testing::TestWithParam<BadWorld> {};

// The whole message is compared, not a part of it, so a wrong path fails the case just as a wrong
// reason does.
TEST_P(AdWorldJsonFault, IsRefusedNamingTheField) {
    const engine::Result<AdWorld> world = AdWorld::from_json(GetParam().text);
    // A document that is wrongly accepted has no error to read, so the test must end here before
    // the next line dereferences it.
    ASSERT_FALSE(world);
    EXPECT_EQ(world.error()->what, GetParam().error);
}

// In the paths, a slash inside a key is written ~1, so unit "a/b" appears as a~1b, and list
// entries are named by their index from zero: the bad second entry of [true, 1] is reported at
// fill/1. An empty object for "fill" is taken as a rate draw that lacks its rate, while an empty
// list is a sequence without entries. The byte position counts from one, so the one-byte text "{"
// fails at byte 2, its end. Test names are built from the messages, and gtest needs them unique,
// so no two cases should expect the same message.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdWorldJsonFault,
    ::testing::Values(
        BadWorld{"{", R"(world.json: not valid JSON at byte 2 (near "{"))"},
        BadWorld{"[]", "world.json: expected an object, got []"},
        BadWorld{R"({"netwrok1": {}})", "world.json: /netwrok1: unknown key"},
        BadWorld{R"({"seed": -1})", "world.json: /seed: expected a whole number, got -1"},
        BadWorld{R"({"network1": {"formats": {"video": {}}}})",
                 "world.json: /network1/formats/video: unknown ad format"},
        BadWorld{R"({"network1": {"formats": {"banner": {"fil": "always"}}}})",
                 "world.json: /network1/formats/banner/fil: unknown key"},
        BadWorld{R"({"network2": {"formats": {"banner": {"latency": "1"}}}})",
                 R"(world.json: /network2/formats/banner/latency: expected a number of at least 0, got "1")"},
        BadWorld{R"({"network2": {"formats": {"banner": {"latency": -1}}}})",
                 "world.json: /network2/formats/banner/latency: expected a number of at least 0, got -1"},
        BadWorld{R"({"network2": {"formats": {"banner": {"paid_micros": -5}}}})",
                 "world.json: /network2/formats/banner/paid_micros: expected a whole number of at least 0, "
                 "got -5"},
        BadWorld{R"({"network3": {"formats": {"rewarded": {"revenue": -0.5}}}})",
                 "world.json: /network3/formats/rewarded/revenue: expected a number of at least 0, got -0.5"},
        BadWorld{R"({"network1": {"units": {"a/b": {"fill": {"rate": 1.5}}}}})",
                 "world.json: /network1/units/a~1b/fill/rate: expected a number in [0, 1], got 1.5"},
        BadWorld{R"({"network1": {"units": {"u": {"fill": {}}}}})",
                 "world.json: /network1/units/u/fill/rate: missing"},
        BadWorld{R"({"network1": {"units": {"u": {"fill": []}}}})",
                 "world.json: /network1/units/u/fill: a sequence needs at least one entry"},
        BadWorld{R"({"network1": {"units": {"u": {"fill": [true, 1]}}}})",
                 "world.json: /network1/units/u/fill/1: expected true or false, got 1"},
        BadWorld{R"({"network1": {"units": {"u": {"fill": "sometimes"}}}})",
                 R"(world.json: /network1/units/u/fill: expected one of "always", "never", got "sometimes")"},
        BadWorld{
            R"({"network3": {"init": {"outcome": "explode"}}})",
            R"(world.json: /network3/init/outcome: expected one of "complete", "fail", "throw", got "explode")"},
        BadWorld{R"({"consent": {"dismissals": -2}})",
                 "world.json: /consent/dismissals: expected a whole number of at least 0, got -2"},
        BadWorld{R"({"analytics": {"dependency": []}})",
                 "world.json: /analytics/dependency: needs at least one state"},
        BadWorld{
            R"({"analytics": {"dependency": ["fine"]}})",
            R"(world.json: /analytics/dependency/0: expected one of "available", "missing", "outdated", "disabled", "other", got "fine")"}),
    [](const auto& info) {
        // without the file name that every message starts with
        return test_support::test_name(
            std::string_view(info.param.error).substr(std::string_view("world.json: ").size()));
    });

} // namespace
} // namespace platform
